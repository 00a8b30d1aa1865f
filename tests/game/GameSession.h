#pragma once
/// The whole game as a player meets it, through the play driver: the real program on an offscreen
/// window and a virtual clock, its own stand-in server inside the process, commands written one per
/// line and one JSON answer read back for each. A session may start on a prepared save.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerdata/PlayerData.h"

namespace Game::Testing {

using Json = nlohmann::json;

/// Game time a start is given to reach its first screen.
inline constexpr double StartSeconds = 60;

/// How a session starts the program.
struct GameLaunch {
    std::uint64_t Seed = 7;
    std::int64_t ClockUnixSeconds = 1'767'225'600;
    /// More of the program's options, such as {"--server", URL}.
    std::vector<std::string> Arguments;
    /// Variables set for the program, over this process's environment.
    std::vector<std::pair<std::string, std::string>> Environment;
};

class GameSession {
public:
    /// Starts the game on `dataDir` (made if missing) with a fixed seed and device clock.
    explicit GameSession(std::filesystem::path dataDir, std::uint64_t seed = 7,
                         std::int64_t clockUnixSeconds = 1'767'225'600);
    GameSession(std::filesystem::path dataDir, GameLaunch launch);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Writes `record` as the data folder's save before a session starts there.
    static void PrepareSave(const std::filesystem::path& dataDir,
                            const Shared::Entities::PlayerData::PlayerData& record);

    /// Sends one command and returns its answer; every answer's faults are collected.
    Json Send(const std::string& command);
    /// Sends and expects `ok`.
    Json Do(const std::string& command);

    Json Look() { return Do("look"); }
    Json Record() { return Do("record")["record"]; }
    std::vector<std::string> Open() { return Look()["open"].get<std::vector<std::string>>(); }
    [[nodiscard]] static bool IsOpen(const Json& look, const std::string& window);
    /// The reachable button of that name in `look`, if any.
    [[nodiscard]] static std::optional<Json> Button(const Json& look, const std::string& name);

    /// Runs frames in steps of `step` seconds until `done(look)` holds or `seconds` have passed;
    /// false on the timeout.
    bool StepUntil(const std::function<bool(const Json&)>& done, double seconds, double step = 0.5);
    /// Waits until the button is reachable, then taps it by name.
    void TapWhenReachable(const std::string& name, double seconds = 30);
    /// Taps through what a first start shows before the menu (the intro story, the privacy
    /// popup), whichever come, until both are behind the player; false on the timeout.
    bool PassFirstRun(double seconds = 60);

    /// What the tutorial's speech bubble says in `look`; empty when no step is on screen.
    [[nodiscard]] static std::string TutorialText(const Json& look);
    /// Does what the tutorial on screen asks, as a player would: taps its next button, or the one
    /// button its gate leaves reachable. Answers the name tapped; empty when it asks for no tap
    /// (no step on screen, or a step that waits for the game).
    std::string FollowTutorialStep(const Json& look);
    /// Plays as a player who does what the tutorials ask, closes what a battle's end shows, sends
    /// every ready troop in a battle, and otherwise goes back to the map and plays the next level,
    /// until `done(look)` holds (a failure after `turns` looks). Answers the speech bubbles'
    /// texts in the order they were shown.
    std::vector<std::string> PlayAlong(const std::function<bool(const Json&)>& done, int turns = 6000);

    /// Ends the session as closing the window does and returns the exit status.
    int Quit();
    /// Ends the program at once, as a crash or a power cut would: nothing more is saved.
    void Kill();
    /// Caps the size of every file the running program writes, as a full disk would stop its
    /// writes (they fail with EFBIG); no value lifts the cap.
    void LimitFileSize(std::optional<std::uint64_t> bytes);

    /// Every fault the game reported so far (unobserved task failures, missing assets).
    [[nodiscard]] const std::vector<std::string>& Faults() const { return _faults; }
    /// The program's log so far.
    [[nodiscard]] std::string Log() const;

private:
    std::filesystem::path _dataDir;
    std::filesystem::path _logFile;
    int _pid = -1;
    int _toGame = -1;
    int _fromGame = -1;
    std::string _pending;
    std::vector<std::string> _faults;
    bool _ended = false;
    int _exitStatus = -1;
};

/// The home screen is up and its play button can be pressed.
inline bool HomeReady(const Json& look) { return GameSession::Button(look, "battle_play").has_value(); }

} // namespace Game::Testing
