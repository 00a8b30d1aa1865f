#pragma once
/// The play driver: runs an application on an offscreen window and a virtual clock, one command
/// per line, one line of JSON per answer. A frame is 10 ms of game and device time; nothing moves
/// between commands, and no frame runs while a file operation is in flight or, for at most two real
/// seconds, a network call. The same seed, clock and commands therefore give the same answers and
/// the same pictures. It draws only for `shot`.
///
/// The driver does not know which application it drives: the game and the driver's own test scene
/// both implement IPlayApplication.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/EngineHost.h"
#include "runtime/Clock.h"
#include "runtime/FrameLoop.h"
#include "runtime/PendingOperations.h"
#include "runtime/Random.h"

namespace Game::Play {

/// Answers keep their keys in the order they were written: `ok` first, `faults` last.
using Json = nlohmann::ordered_json;

/// The game's own options and the driver's two, as given on the command line.
struct PlayOptions {
    std::string DataDir;
    int Width = 1280;
    int Height = 640;
    std::string Server;
    std::string Web;
    std::uint64_t Seed = 0;
    /// The device clock at the start, in seconds since 1970-01-01 UTC.
    std::int64_t ClockUnixSeconds = 1'767'225'600; // 2026-01-01
    /// Drives the driver's own test scene instead of the game.
    bool TestScene = false;
    /// Keeps the game's developer panel reachable through its toggle.
    bool DebugPanel = false;
    /// Drives the developer preview scene instead of the game.
    bool Preview = false;
};

/// Work that the driver's time waits for: the game's file and network layers report to the
/// context's registry, which the driver watches.
using PendingOperations = Runtime::PendingOperations;

/// What the driver is given to drive: made with the context below, it owns the engine host (an
/// offscreen one with no audio device) and the frame loop the host is attached to.
class IPlayApplication {
public:
    virtual ~IPlayApplication() = default;
    [[nodiscard]] virtual Engine::EngineHost& Host() = 0;
    [[nodiscard]] virtual Runtime::FrameLoop& Loop() = 0;
    /// The live player record by its field names, enumerations as numbers; null before there is one.
    [[nodiscard]] virtual Json Record() { return nullptr; }
    /// The names of the window holders whose window is open.
    [[nodiscard]] virtual std::vector<std::string> OpenWindows() { return {}; }
    /// Whether the full-screen touch blocker is up.
    [[nodiscard]] virtual bool Blocked() { return false; }
    /// Whether the click gate (the tutorial's restriction of what may be pressed) lets the button
    /// of this name click.
    [[nodiscard]] virtual bool GateAllows(std::string_view /*name*/) { return true; }
    /// What closing the window does.
    virtual void Close() {}
};

/// What the driver hands the application it starts: its options, the device clock that only the
/// driver moves, the game's random numbers from the seed, and the registry of in-flight work that
/// its file and network layers report to.
struct PlayContext {
    explicit PlayContext(PlayOptions options);
    ~PlayContext();
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;
    PlayOptions Options;
    Runtime::ManualClock Clock;
    Runtime::Random Random;
    PendingOperations Pending;
    /// Host options for an offscreen window of the requested size, with no audio device.
    [[nodiscard]] Engine::HostOptions HostOptions() const;
};

class PlayDriver {
public:
    static constexpr double FrameSeconds = 0.01;

    PlayDriver(PlayContext& context, IPlayApplication& application);

    /// Runs one command line and answers it. Never throws: a failure is an answer with ok false.
    Json Execute(std::string_view line);
    [[nodiscard]] bool QuitRequested() const noexcept { return _quit; }

    /// Reads commands until `quit` or the end of the input, writing one line per answer; closes the
    /// application at the end. Returns the exit status.
    int Run(std::istream& commands, std::ostream& answers);

private:
    void RunFrames(std::int64_t count);
    void RunFrame();
    void Tap(float x, float y);
    void Drag(float x1, float y1, float x2, float y2);
    void Look(Json& answer);
    [[nodiscard]] std::pair<float, float> PointOfButton(std::string_view name);
    [[nodiscard]] std::vector<std::string> TakeFaults();

    PlayContext& _context;
    IPlayApplication& _application;
    bool _quit = false;
    bool _closed = false;
    std::chrono::steady_clock::duration _longestFrame{};
};

} // namespace Game::Play
