/*
 * Runs the game program as a child process and drives it over two pipes, with its error output
 * going to a log file beside the data folder. The helpers above Send reach the child through it,
 * so command and answer strictly alternate and faults gather in one place. Waiting and playing are
 * loops of look, decide, then tap or step, so their time limits count game time, not real time.
 * Once Quit or Kill has marked the session ended, Send throws.
 */
#include "GameSession.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "playerdata/SaveFormat.h"

namespace Game::Testing {

namespace fs = std::filesystem;

namespace {

// A command that runs frames may take a while on a loaded machine under the sanitizers.
constexpr int AnswerTimeoutMs = 240'000;

} // namespace

GameSession::GameSession(fs::path dataDir, std::uint64_t seed, std::int64_t clockUnixSeconds)
    : GameSession(std::move(dataDir), GameLaunch{.Seed = seed, .ClockUnixSeconds = clockUnixSeconds}) {}

// The log path is built from the member, not from the moved-from parameter, so _dataDir must stay
// declared before _logFile.
GameSession::GameSession(fs::path dataDir, GameLaunch launch)
    : _dataDir(std::move(dataDir)), _logFile(_dataDir.string() + ".log") {
    fs::create_directories(_dataDir);
    int in[2];
    int out[2];
    // Close-on-exec keeps these ends out of the started program and of later sessions' children;
    // dup2 clears the flag on the copies that become stdin and stdout. A leaked write end would
    // keep the child from seeing end of input when _toGame is closed.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for the game");
    std::vector<std::string> arguments{VARNOX_PLAY_PROGRAM,
                                       "--data-dir",
                                       _dataDir.string(),
                                       "--seed",
                                       std::to_string(launch.Seed),
                                       "--clock",
                                       std::to_string(launch.ClockUnixSeconds)};
    arguments.insert(arguments.end(), launch.Arguments.begin(), launch.Arguments.end());
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        // The "=" makes the match cover the whole name: a replacement for HOME drops "HOME=/root"
        // but keeps "HOMEDIR=/x". Dropping the inherited entry leaves no duplicate when the new
        // value is added below.
        const bool replaced = std::ranges::any_of(
            launch.Environment, [&](const auto& set) { return text.starts_with(set.first + "="); });
        if (!replaced) environment.emplace_back(text);
    }
    for (const auto& [name, value] : launch.Environment)
        environment.push_back(name + "=" + value);
    // Made before the fork: the child only execs.
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // until the exec. The same holds for environment and envp.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string logText = _logFile.string();
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("could not start the game");
    if (_pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        // Appending lets a second session on the same data folder add to the first one's log
        // instead of erasing it.
        const int log = ::open(logText.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        // A write over a file-size cap fails instead of ending the program (see LimitFileSize).
        ::signal(SIGXFSZ, SIG_IGN);
        ::execve(VARNOX_PLAY_PROGRAM, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    _toGame = in[1];
    _fromGame = out[0];
}

// Covers a test that leaves without Quit: closing the pipe gives the child end of input, then it
// has about 5 s (100 waits of 50 ms) to exit before it is killed.
GameSession::~GameSession() {
    if (!_ended) {
        if (_toGame >= 0) ::close(_toGame);
        _toGame = -1;
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid(_pid, &status, WNOHANG) == 0; ++i)
            ::usleep(50'000);
        // Zero means the child is still running. If the loop above already reaped it, this call
        // returns -1 and the kill is skipped, so no signal goes to a pid that is no longer ours.
        if (::waitpid(_pid, &status, WNOHANG) == 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
        }
    }
    if (_toGame >= 0) ::close(_toGame);
    if (_fromGame >= 0) ::close(_fromGame);
}

// Replaces any save already in the folder, since opening the stream truncates the file.
void GameSession::PrepareSave(const fs::path& dataDir,
                              const Shared::Entities::PlayerData::PlayerData& record) {
    fs::create_directories(dataDir);
    const std::vector<std::uint8_t> bytes = Shared::Entities::PlayerData::EncodeSave(record);
    std::ofstream file(dataDir / std::string(Shared::Entities::PlayerData::SaveFileName), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Json GameSession::Send(const std::string& command) {
    if (_ended) throw std::runtime_error("the game has ended");
    const std::string line = command + "\n";
    // A pipe may take only part of a long line, so the rest is sent in further writes.
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t wrote = ::write(_toGame, line.data() + sent, line.size() - sent);
        if (wrote <= 0) throw std::runtime_error("the game stopped reading: " + command + "\n" + Log());
        sent += static_cast<std::size_t>(wrote);
    }
    for (;;) {
        // The buffer is searched before waiting, because one read may bring half an answer or more
        // than one line; what follows the newline stays in _pending for the next call.
        if (const std::size_t end = _pending.find('\n'); end != std::string::npos) {
            Json answer = Json::parse(_pending.substr(0, end));
            _pending.erase(0, end + 1);
            // Faults are kept even when the answer is not ok, each prefixed with the command
            // during which it was reported.
            for (const Json& fault : answer["faults"])
                _faults.push_back(command + ": " + fault.get<std::string>());
            return answer;
        }
        pollfd wait{.fd = _fromGame, .events = POLLIN, .revents = 0};
        // The timeout applies to each wait for more bytes, not to the answer as a whole.
        const int ready = ::poll(&wait, 1, AnswerTimeoutMs);
        if (ready <= 0) throw std::runtime_error("no answer to " + command + "\n" + Log());
        char buffer[65536];
        const ssize_t got = ::read(_fromGame, buffer, sizeof buffer);
        if (got <= 0) throw std::runtime_error("the game ended during " + command + "\n" + Log());
        _pending.append(buffer, static_cast<std::size_t>(got));
    }
}

// A refused command is a non-fatal test failure and the caller plays on. Use Send where a refusal
// is acceptable, such as a tap on a button that may have just gone.
Json GameSession::Do(const std::string& command) {
    Json answer = Send(command);
    if (!answer["ok"].get<bool>())
        ADD_FAILURE() << command << " failed: " << answer.value("error", std::string("?"));
    return answer;
}

bool GameSession::IsOpen(const Json& look, const std::string& window) {
    for (const Json& name : look["open"])
        if (name == window) return true;
    return false;
}

// A button that is on screen but not reachable gives the same empty result as one that is absent.
// The result is a copy, so it may outlive the look.
std::optional<Json> GameSession::Button(const Json& look, const std::string& name) {
    for (const Json& button : look["buttons"])
        if (button["name"] == name && button["reachable"].get<bool>()) return button;
    return std::nullopt;
}

// The condition is tested before the time limit, so it gets one look even with zero seconds and a
// last one after the final step: 60 s in steps of 0.25 makes at most 240 steps and 241 looks.
bool GameSession::StepUntil(const std::function<bool(const Json&)>& done, double seconds, double step) {
    for (double waited = 0;; waited += step) {
        if (done(Look())) return true;
        if (waited >= seconds) return false;
        Do("step " + std::to_string(step));
    }
}

void GameSession::TapWhenReachable(const std::string& name, double seconds) {
    const bool reachable =
        StepUntil([&name](const Json& look) { return Button(look, name).has_value(); }, seconds, 0.25);
    // A fatal assertion only leaves this function: the tap is skipped, but the calling test
    // carries on.
    ASSERT_TRUE(reachable) << name << " never became reachable: " << Look().dump();
    Do("tap " + name);
}

// A tap also uses up 0.25 s of the limit although no step is sent, so the loop ends even if a
// button keeps coming back.
bool GameSession::PassFirstRun(double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.25) {
        const Json look = Look();
        if (Button(look, "intro_skip")) {
            Do("tap intro_skip");
            continue;
        }
        if (Button(look, "privacy_agree")) {
            Do("tap privacy_agree");
            continue;
        }
        // The popups load a few frames after the menu: done only once the record says so.
        const Json record = Record();
        // The object checks come first because value() throws on anything that is not an object,
        // such as a null record.
        const bool agreed = record.is_object() && record["Stats"].is_object() &&
                            record["Stats"].value("PrivacyPolicyAccepted", false);
        if (agreed && record.value("IntroCompleted", false) && !IsOpen(look, "IntroStory") &&
            !IsOpen(look, "PrivacyPolicy"))
            return true;
        Do("step 0.25");
    }
    return false;
}

std::string GameSession::TutorialText(const Json& look) {
    for (const Json& label : look["labels"]) {
        const std::string path = label["path"];
        if (path.find("/Tutorial/TextBox/") != std::string::npos) return label["text"];
    }
    return {};
}

std::string GameSession::FollowTutorialStep(const Json& look) {
    // Being a set, it counts buttons that share a name once, which matters for the size test
    // below. With a speech bubble up, {battle_play} alone is tapped, while {battle_play,
    // footer_home} leaves the choice to the caller.
    std::set<std::string> reachable;
    for (const Json& button : look["buttons"])
        if (button["reachable"].get<bool>()) reachable.insert(button["name"].get<std::string>());
    std::string tap;
    if (reachable.contains("tutorial_nextStep"))
        tap = "tutorial_nextStep";
    else if (reachable.size() == 1 && !TutorialText(look).empty())
        tap = *reachable.begin(); // the one button the step's gate names
    if (!tap.empty()) Do("tap " + tap);
    return tap;
}

namespace {
/// Looks at a popup that waits on nothing before the player closes it.
constexpr int IdleTurns = 20;
/// Turns (half-seconds of play) one step may stay up over a running battle before the player gives
/// the battle up: far longer than any step of the first battle's lessons lasts.
constexpr int StalledBattleTurns = 600;

/// A reachable button that only closes its popup.
std::string ClosingButton(const Json& look) {
    for (const Json& button : look["buttons"]) {
        const std::string name = button["name"];
        if (button["reachable"].get<bool>() && name.ends_with("_close")) return name;
    }
    return {};
}
} // namespace

// Each turn takes the first action that fits, in order: first-run windows, the tutorial's request,
// result popups, the battle, the way back to the next level, and last any other popup.
std::vector<std::string> GameSession::PlayAlong(const std::function<bool(const Json&)>& done, int turns) {
    std::vector<std::string> said;
    int idle = 0;
    int waited = 0;
    std::string last;
    for (int turn = 0; turn < turns; ++turn) {
        const Json look = Look();
        const std::string text = TutorialText(look);
        // Only a change of text is recorded: A, A, B, A gives A, B, A, and a gap without a bubble
        // does not repeat A. This precedes the done test so that the final text is in the answer.
        if (!text.empty() && (said.empty() || said.back() != text)) {
            said.push_back(text);
            // For looking at every step: VARNOX_STEP_SHOTS names a folder for a picture of each.
            if (const char* folder = std::getenv("VARNOX_STEP_SHOTS"))
                Do("shot " + (fs::path(folder) / (_dataDir.parent_path().filename().string() + "-" +
                                                  std::to_string(said.size()) + ".png"))
                                 .string());
        }
        if (done(look)) return said;
        std::string tap;
        for (const char* button : {"intro_skip", "privacy_agree"})
            if (tap.empty() && Button(look, button)) tap = button;
        if (!tap.empty()) {
            Do("tap " + tap);
            continue;
        }
        if (!FollowTutorialStep(look).empty()) {
            Do("step 0.2");
            continue;
        }
        // A step that names no button (it waits for the game, or its gate was lifted) does not
        // hold a player who sees nothing happen: after a while they play on.
        waited = !text.empty() && text == last ? waited + 1 : 0;
        // Unchanged text counts up from 0 at its first look here, so playOn turns true at the
        // 22nd. Turns that left through a continue above neither count nor reset it.
        last = text;
        const bool playOn = text.empty() || waited > IdleTurns;
        for (const char* close :
             {"outcome_close", "unitUnlocked_close", "chapterCompleted_close", "pvpBonus_close"})
            if (tap.empty() && Button(look, close)) tap = close;
        if (!tap.empty()) {
            Do("tap " + tap);
            continue;
        }
        if (Button(look, "battleHud_pause") && waited > StalledBattleTurns) {
            // A step that stays up over a battle for minutes of play holds it still: the player
            // gives the battle up, as a person would, and plays on from the menu.
            Do("tap battleHud_pause");
            Do("step 0.5");
            // Needs a fresh look, since the one from the start of the turn predates the pause
            // screen.
            if (Button(Look(), "pause_giveUp")) Do("tap pause_giveUp");
            waited = 0;
        } else if (Button(look, "battleHud_pause")) {
            // A running battle that no step holds: send whatever is ready. A battle may end
            // between two taps, so a tap that finds its button gone is no failure.
            for (const Json& button : look["buttons"]) {
                const std::string name = button["name"];
                if (button["reachable"].get<bool>() &&
                    (name.starts_with("battleHud_troop") || name == "battleHud_general"))
                    (void)Send("tap " + name);
            }
        } else if (playOn && Button(look, "battle_play")) {
            Do("tap battle_play");
        } else if (playOn && Button(look, "footer_home")) {
            Do("tap footer_home");
        } else if (const std::string close = ClosingButton(look); !close.empty() && ++idle > IdleTurns) {
            // A popup in the way that nothing else moves on: the player closes it.
            Do("tap " + close);
            // The count runs over all turns since the last such close, not only consecutive ones;
            // the 21st turn with a closing button closes the popup.
            idle = 0;
        }
        Do("step 0.5");
    }
    ADD_FAILURE() << "the game never got there: " << Look().dump() << "\nthe game's log ends:\n" << Log();
    return said;
}

void GameSession::Kill() {
    if (_ended) return;
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    // A later Quit returns this -1 at once instead of waiting for a child that has already been
    // reaped.
    _exitStatus = -1;
    _ended = true;
}

void GameSession::LimitFileSize(std::optional<std::uint64_t> bytes) {
    const rlim_t cap = bytes ? static_cast<rlim_t>(*bytes) : RLIM_INFINITY;
    // Only the soft limit is lowered; the hard one stays unlimited so that a later call can raise
    // the cap again.
    const rlimit limit{.rlim_cur = cap, .rlim_max = RLIM_INFINITY};
    if (_ended || ::prlimit(_pid, RLIMIT_FSIZE, &limit, nullptr) != 0)
        throw std::runtime_error(std::string("cannot cap the game's file size: ") + std::strerror(errno));
}

// Safe to call again: the first call stores the status and later ones return it.
int GameSession::Quit() {
    if (_ended) return _exitStatus;
    (void)Send("quit");
    ::close(_toGame);
    _toGame = -1;
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _ended = true;
    // A program ended by a signal has no exit code and is reported as -1.
    _exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitStatus;
}

std::string GameSession::Log() const {
    std::ifstream in(_logFile);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t Tail = 6000;
    // Only the last 6000 bytes are returned, which keeps failure messages readable and shows what
    // came just before the failure.
    return text.size() > Tail ? text.substr(text.size() - Tail) : text;
}

} // namespace Game::Testing
