#pragma once
/// A player who does anything at all, for the long plays: taps what is on screen and where there
/// is nothing, drags, types, presses keys, goes to the background and moves the clock both ways,
/// and checks after every move that the game still offers something to tap.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "GameSession.h"

namespace Game::Testing {

/// The records a long play starts from.
enum class StartingSave {
    NewPlayer,
    MidCampaign,
    Rich,
    ArenaOpen
};

[[nodiscard]] const char* SaveName(StartingSave save);
[[nodiscard]] const std::vector<StartingSave>& EveryStartingSave();
/// Writes the save in `dataDir`; a new player gets no save at all.
void PrepareStartingSave(const std::filesystem::path& dataDir, StartingSave save);

/// The paths of every balance in `record` (currencies, tickets, energy, idle income, item counts)
/// that is below zero.
[[nodiscard]] std::vector<std::string> NegativeBalances(const Json& record);

/// Whether the long plays run at their whole size (VARNOX_FULL_PLAY=1).
[[nodiscard]] bool FullPlay();
/// A number from the environment, or `otherwise`.
[[nodiscard]] std::int64_t EnvironmentNumber(const char* name, std::int64_t otherwise);

class RandomPlayer {
public:
    /// Plays on `game`; `where` names the run in every failure (seed, save) so it can be repeated.
    RandomPlayer(GameSession& game, std::uint64_t seed, std::string where, std::filesystem::path shots);

    /// Waits until something can be tapped. False, with a failure that shows the last look, the
    /// last moves and a picture, when nothing can be for `seconds` of game time.
    bool WaitForSomethingToTap(double seconds = 30);
    /// One random move, then the wait above and the fault check. False once the run has failed.
    bool Move();
    /// Fails on a negative balance in the live record; answers the record.
    Json CheckRecord();

    /// The last look, as the next move sees it.
    [[nodiscard]] const Json& LastLook() const { return _look; }
    /// The name of the button the last move tapped; empty when it tapped none.
    [[nodiscard]] const std::string& LastTapped() const { return _tapped; }
    /// The seconds of game time the moves have run, and how far they moved the device clock.
    [[nodiscard]] double GameSeconds() const { return _gameSeconds; }
    [[nodiscard]] double ClockSeconds() const { return _clockSeconds; }
    [[nodiscard]] int Moves() const { return _moves; }
    [[nodiscard]] bool Failed() const { return _failed; }
    /// What went before, for a failure's message.
    [[nodiscard]] std::string History() const;

private:
    Json Send(const std::string& command);
    void Fail(const std::string& why);
    std::string RandomText();
    int Uniform(int low, int high);

    GameSession& _game;
    std::mt19937_64 _random;
    std::string _where;
    std::filesystem::path _shots;
    Json _look;
    std::string _tapped;
    std::deque<std::string> _history;
    std::size_t _faultsSeen = 0;
    double _gameSeconds = 0;
    double _clockSeconds = 0;
    int _moves = 0;
    bool _failed = false;
};

} // namespace Game::Testing
