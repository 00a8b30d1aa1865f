/*
 * Drives the application from text: Run reads one command per line, Execute carries it out, and
 * Run writes one line of JSON back. Commands that need the game to react queue input on the host
 * and then call RunFrame, which settles pending work and advances the virtual clock by a fixed
 * step, so game time does not depend on how fast the machine is. Wrong commands and other failures
 * travel as exceptions to Execute, which turns them into answers. PlayContext holds the clock,
 * random numbers and pending-work registry that the application borrows, so it must outlive both
 * application and driver.
 */
#include "PlayDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "runtime/Log.h"
#include "runtime/Task.h"

namespace Game::Play {

// ---- context ----------------------------------------------------------------------------------

PlayContext::PlayContext(PlayOptions options)
    : Options(std::move(options)),
      Clock(Runtime::UnixEpochTicks + Options.ClockUnixSeconds * Runtime::TicksPerSecond),
      Random(Options.Seed) {
    // The watch is set through a static call, not per application, so work started anywhere can be
    // counted in this context's registry.
    PendingOperations::Watch(&Pending);
}

// A destructor's body runs before the members are destroyed, so the watch is withdrawn while
// `Pending` still exists and no pointer to it is left behind.
PlayContext::~PlayContext() { PendingOperations::Watch(nullptr); }

// The window size is fixed from the options, so pixel positions in a command script keep their
// meaning through the run.
Engine::HostOptions PlayContext::HostOptions() const {
    Engine::HostOptions host;
    host.Width = Options.Width;
    host.Height = Options.Height;
    host.Offscreen = true;
    host.Resizable = false;
    host.Audio = false;
    host.Title = "Varnox (play driver)";
    return host;
}

// ---- commands ---------------------------------------------------------------------------------

namespace {

/// A wrong command: the answer's error text.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits at runs of spaces and tabs: `tap  10 20` gives three words and a blank line gives none.
// The words are views into `line`, so they are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it, so the search returns npos and `min` turns that
        // into the line's length. For `look` the end is 4, and the loop stops there.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

/// The text after the command word, as written (spaces inside kept).
std::string_view Rest(std::string_view line, std::string_view command) {
    // The command is the line's first word, so the first match is the command itself even if the
    // text repeats it. For `type a  b` the search resumes at 4, the text starts at 5 and the
    // result is `a  b`; trailing blanks stay too.
    const std::size_t start = line.find(command) + command.size();
    const std::size_t from = line.find_first_not_of(" \t", start);
    return from == std::string_view::npos ? std::string_view() : line.substr(from);
}

// The whole word has to be a number: `12s` parses as 12 but stops before the `s`, so it is
// refused. `from_chars` also accepts `inf` and `nan`, hence the finite check, which protects the
// later rounding and clock arithmetic.
double Number(std::string_view word, std::string_view what) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw CommandError(std::string(what) + " must be a number, not '" + std::string(word) + "'");
    return value;
}

// `words` includes the command itself, so a command with one argument has two words.
void Expect(const std::vector<std::string_view>& words, std::size_t arguments, std::string_view usage) {
    if (words.size() != arguments + 1) throw CommandError("usage: " + std::string(usage));
}

/// Calls `visit` for every active object of every scene, parents before children.
template <class F>
void ForEachActive(Engine::SceneObject& object, F& visit) {
    // Returning here skips the whole subtree, since a child of an inactive object is inactive in
    // the hierarchy as well.
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ForEachActive(object.Child(i), visit);
}

// `visit` is taken by value so that callers can pass a temporary lambda, then handed down by
// reference, so one copy sees all the objects.
template <class F>
void ForEachActive(Engine::World& world, F visit) {
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const Engine::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            ForEachActive(scene.Root(r), visit);
    }
}

/// A pressable thing as `look` lists it: a button or toggle by its gate name, an input field by
/// its object's name.
struct Pressable {
    // Borrowed from the scene. The callers use it before another frame runs, because a frame may
    // destroy the component.
    Engine::Component* Target;
    std::string Name;
};

/// Every active object whose path starts with `prefix`, parents first: its path and its place in
/// the world (scene units).
Json ObjectsUnder(Engine::World& world, std::string_view prefix) {
    Json objects = Json::array();
    ForEachActive(world, [&](Engine::SceneObject& object) {
        std::string path = object.Path();
        // This compares text, not path segments: `Lane/Run` also selects `Lane/Runner`. Returning
        // leaves only this object out; the walk still goes on to its children.
        if (!path.starts_with(prefix)) return;
        const glm::vec2 at = object.WorldPosition();
        objects.push_back({{"path", std::move(path)}, {"x", at.x}, {"y", at.y}});
    });
    return objects;
}

/// The process's resident memory in bytes, from the kernel's page counts; 0 where it cannot tell.
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    // The second field is the resident size in pages. With 4096-byte pages, 5000 pages give
    // 20,480,000 bytes.
    if (!(statm >> size >> resident)) return 0;
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::vector<Pressable> VisiblePressables(Engine::World& world) {
    std::vector<Pressable> found;
    ForEachActive(world, [&](Engine::SceneObject& object) {
        // Look and PointOfButton dereference the rectangle of each result without testing it, so
        // objects that have none must be dropped here.
        if (!object.Rect()) return;
        if (auto* button = object.GetComponent<Engine::Button>(); button && button->IsActiveAndEnabled())
            found.push_back({button, button->GateName});
        if (auto* field = object.GetComponent<Engine::InputField>(); field && field->IsActiveAndEnabled())
            found.push_back({field, object.Name()});
    });
    return found;
}

} // namespace

PlayDriver::PlayDriver(PlayContext& context, IPlayApplication& application)
    : _context(context), _application(application) {}

// Work in flight is settled before the clock moves, so its results are there for this frame
// however long they took in real time. The game receives the fixed step, not the measured time.
void PlayDriver::RunFrame() {
    _context.Pending.WaitUntilSettled();
    _context.Clock.Advance(FrameSeconds);
    // Timing starts after the wait, so the longest frame measures the host's work and leaves out
    // time spent on pending operations.
    const auto start = std::chrono::steady_clock::now();
    _application.Host().RunFrame(static_cast<float>(FrameSeconds), false);
    _longestFrame = std::max(_longestFrame, std::chrono::steady_clock::now() - start);
}

// Ends early once the loop has shut down, so a long step does not run frames on a game that has
// ended. A count of zero runs nothing.
void PlayDriver::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !_application.Loop().IsShutDown(); ++i)
        RunFrame();
}

// Press and release get a frame each, so the game sees the pointer held down before it is lifted.
// The mouse position is set first so that it agrees with the press.
void PlayDriver::Tap(float x, float y) {
    Engine::Input& input = _application.Host().GetInput();
    const SDL_FPoint at{x, y};
    input.SetMousePosition(at);
    input.AddPointer({0, Engine::PointerPhase::Down, at});
    RunFrame();
    input.AddPointer({0, Engine::PointerPhase::Up, at});
    RunFrame();
}

void PlayDriver::Drag(float x1, float y1, float x2, float y2) {
    // Small enough moves that a scroll view follows the finger as it would a person's.
    constexpr int Moves = 10;
    Engine::Input& input = _application.Host().GetInput();
    input.SetMousePosition({x1, y1});
    input.AddPointer({0, Engine::PointerPhase::Down, {x1, y1}});
    RunFrame();
    // The press already happened at the start point, so the moves begin at one tenth of the way
    // and the last lands on the end point. From x 100 to 200 they are 110, 120 and so on to 200.
    // With press and release, a drag takes 12 frames.
    for (int i = 1; i <= Moves; ++i) {
        const float t = static_cast<float>(i) / Moves;
        const SDL_FPoint at{x1 + (x2 - x1) * t, y1 + (y2 - y1) * t};
        input.SetMousePosition(at);
        input.AddPointer({0, Engine::PointerPhase::Move, at});
        RunFrame();
    }
    input.AddPointer({0, Engine::PointerPhase::Up, {x2, y2}});
    RunFrame();
}

// Reports what can be seen and pressed without running a frame, so looking does not advance the
// game's clock. The layout is brought up to date first, because the centres are computed from it.
void PlayDriver::Look(Json& answer) {
    Engine::World& world = _application.Host().GetWorld();
    auto& ui = world.Extension<Engine::UiSystem>();
    ui.UpdateLayout();
    Json buttons = Json::array();
    for (const Pressable& pressable : VisiblePressables(world)) {
        // The centre is what `tap X Y` expects. An entry counts as reachable only if the UI system
        // can reach it and the application's gate allows its name; the others are still listed,
        // marked false.
        const SDL_FPoint center = ui.CenterOf(*pressable.Target->Owner().Rect());
        buttons.push_back(
            {{"path", pressable.Target->Owner().Path()},
             {"name", pressable.Name},
             {"x", std::lround(center.x)},
             {"y", std::lround(center.y)},
             {"reachable", ui.IsReachable(*pressable.Target) && _application.GateAllows(pressable.Name)}});
    }
    Json labels = Json::array();
    ForEachActive(world, [&](Engine::SceneObject& object) {
        if (auto* label = object.GetComponent<Engine::Label>(); label && label->IsActiveAndEnabled())
            labels.push_back({{"path", object.Path()}, {"text", label->Text()}, {"fits", label->Fits()}});
    });
    answer["buttons"] = std::move(buttons);
    answer["labels"] = std::move(labels);
    answer["open"] = _application.OpenWindows();
    answer["blocked"] = _application.Blocked();
}

// Several visible things may share a name. The first reachable one in walk order wins, so a
// covered button does not hide a usable one of the same name. `seen` separates the two errors:
// found but not reachable, and not found at all.
std::pair<float, float> PlayDriver::PointOfButton(std::string_view name) {
    Engine::World& world = _application.Host().GetWorld();
    auto& ui = world.Extension<Engine::UiSystem>();
    ui.UpdateLayout();
    bool seen = false;
    for (const Pressable& pressable : VisiblePressables(world)) {
        if (pressable.Name != name) continue;
        seen = true;
        if (ui.IsReachable(*pressable.Target) && _application.GateAllows(name)) {
            const SDL_FPoint center = ui.CenterOf(*pressable.Target->Owner().Rect());
            // The same whole pixel that `look` reports.
            return {static_cast<float>(std::lround(center.x)), static_cast<float>(std::lround(center.y))};
        }
    }
    throw CommandError(seen ? "button '" + std::string(name) + "' is not reachable"
                            : "no visible button named '" + std::string(name) + "'");
}

// Both sources are emptied as they are read, so a fault appears in the answer to one command and
// is not repeated in the next.
std::vector<std::string> PlayDriver::TakeFaults() {
    std::vector<std::string> faults = Runtime::UnobservedFailures::Texts();
    Runtime::UnobservedFailures::Clear();
    for (std::string& missing : _application.Host().GetAssets().TakeFaults())
        faults.push_back(std::move(missing));
    return faults;
}

// Carries out one command and returns its answer. An exception derived from std::exception becomes
// an answer with `ok` false, so a wrong command does not end the session.
Json PlayDriver::Execute(std::string_view line) {
    Json answer = {{"ok", true}};
    try {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) throw CommandError("empty command");
        const std::string_view command = words[0];
        Engine::EngineHost& host = _application.Host();
        if (command == "step") {
            Expect(words, 1, "step SECONDS");
            const double seconds = Number(words[1], "SECONDS");
            if (seconds < 0) throw CommandError("step cannot go back in time; use away");
            // Seconds are rounded to the nearest whole number of frames, so a step shorter than
            // half a frame runs none.
            RunFrames(std::llround(seconds / FrameSeconds));
        } else if (command == "tap") {
            // The number of words picks the form: three mean coordinates, two mean a name. A name
            // therefore has to be a single word.
            if (words.size() == 3) {
                Tap(static_cast<float>(Number(words[1], "X")), static_cast<float>(Number(words[2], "Y")));
            } else {
                Expect(words, 1, "tap X Y | tap NAME");
                const auto [x, y] = PointOfButton(words[1]);
                Tap(x, y);
            }
        } else if (command == "drag") {
            Expect(words, 4, "drag X1 Y1 X2 Y2");
            Drag(static_cast<float>(Number(words[1], "X1")), static_cast<float>(Number(words[2], "Y1")),
                 static_cast<float>(Number(words[3], "X2")), static_cast<float>(Number(words[4], "Y2")));
        } else if (command == "type") {
            const std::string_view text = Rest(line, command);
            if (text.empty()) throw CommandError("usage: type TEXT");
            // The text only waits in the input queue until a frame runs, so one is run before the
            // answer is given.
            host.GetInput().AddText(text);
            RunFrame();
        } else if (command == "key") {
            Expect(words, 1, "key NAME");
            const SDL_Keycode key = SDL_GetKeyFromName(std::string(words[1]).c_str());
            if (key == SDLK_UNKNOWN) throw CommandError("unknown key '" + std::string(words[1]) + "'");
            // As with a tap, the key is down for one frame and up in the next.
            host.GetInput().AddKey(key, true);
            RunFrame();
            host.GetInput().AddKey(key, false);
            RunFrame();
        } else if (command == "background" || command == "foreground") {
            Expect(words, 0, command);
            host.SetPaused(command == "background");
        } else if (command == "away") {
            Expect(words, 1, "away SECONDS");
            const double seconds = Number(words[1], "SECONDS");
            // Only the clock jumps; no frame runs, so the game meets the new time at the next one.
            // Negative seconds are accepted here, unlike in `step`, and set the clock back.
            _context.Clock.SetUtcNowTicks(
                _context.Clock.UtcNowTicks() +
                std::llround(seconds * static_cast<double>(Runtime::TicksPerSecond)));
        } else if (command == "look") {
            Expect(words, 0, "look");
            Look(answer);
        } else if (command == "record") {
            Expect(words, 0, "record");
            answer["record"] = _application.Record();
        } else if (command == "objects") {
            Expect(words, 1, "objects PATH");
            answer["objects"] = ObjectsUnder(host.GetWorld(), words[1]);
        } else if (command == "budget") {
            // The memory and frame budgets: textures held now (each one in `held`), the most held and
            // the longest frame's real time on the main thread since the last `budget`.
            Expect(words, 0, "budget");
            // The figures are copied before the peak is reset, so the reported peak belongs to the
            // period that this command closes.
            const Engine::TextureMemory held = Engine::Texture::Held();
            answer["textures"] = held.Count;
            answer["textureBytes"] = held.Bytes;
            answer["pixelCopyBytes"] = held.CopyBytes;
            answer["peakTextureBytes"] = held.PeakBytes;
            Engine::Texture::ResetPeak();
            answer["held"] = Json::array();
            for (const Engine::HeldTexture& texture : Engine::Texture::HeldList())
                answer["held"].push_back({{"name", texture.Name},
                                          {"width", texture.Width},
                                          {"height", texture.Height},
                                          {"bytes", texture.Bytes}});
            answer["longestFrameMs"] = std::chrono::duration<double, std::milli>(_longestFrame).count();
            // Cleared after it was reported, so that the next `budget` covers only the frames run
            // from here on.
            _longestFrame = {};
        } else if (command == "stats") {
            // What a long play watches for growth: live scene objects and components, task
            // coroutine frames, and the resident memory of the process.
            Expect(words, 0, "stats");
            answer["objects"] = Engine::HandleTable::Instance().LiveCount();
            answer["tasks"] = Runtime::LiveTaskCount();
            answer["residentBytes"] = ResidentBytes();
        } else if (command == "shot") {
            const std::string file(Rest(line, command));
            if (file.empty()) throw CommandError("usage: shot FILE");
            if (!host.Screenshot(file)) throw CommandError("cannot write the screenshot to " + file);
        } else if (command == "quit") {
            Expect(words, 0, "quit");
            // Both flags are set before the close. If closing throws, the answer reports the
            // error, yet Run still leaves its loop and does not close a second time.
            _quit = true;
            _closed = true;
            _application.Close();
        } else {
            throw CommandError("unknown command '" + std::string(command) + "'");
        }
    } catch (const std::exception& error) {
        // The answer is replaced as a whole, so fields filled in before the failure are dropped.
        // Frames already run and input already queued are not undone.
        answer = {{"ok", false}, {"error", error.what()}};
        Runtime::Log::Warning(std::string("play driver: ") + error.what());
    }
    // Placed after the catch so that failed commands report their faults too.
    answer["faults"] = TakeFaults();
    return answer;
}

int PlayDriver::Run(std::istream& commands, std::ostream& answers) {
    std::string line;
    while (!_quit && std::getline(commands, line)) {
        // `getline` removes only the line feed, so a line ending in CR LF would otherwise carry
        // the CR into its last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An indent of -1 keeps the JSON on one line, so one line answers one command. `replace`
        // substitutes invalid UTF-8 where the default would throw, and the flush lets a caller
        // that waits for the answer go on.
        answers << Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    // Input may end without a `quit`; the application is then closed here. A failed command does
    // not change the result, which is 0.
    if (!_closed) {
        _closed = true;
        _application.Close();
    }
    return 0;
}

} // namespace Game::Play
