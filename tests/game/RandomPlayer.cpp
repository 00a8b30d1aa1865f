/*
 * Builds the records a long play starts from, then drives a game session with random commands and
 * watches for trouble. A move draws a command from the seeded generator, sends it, checks the
 * answer and the fault list, then waits until a button is reachable. That wait stores the look
 * which the next move picks its button from, so moves form a chain through shared state. The first
 * failure sets a flag that ends the run: later moves return false and later failures are not
 * reported.
 */
#include "RandomPlayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "PlayRecords.h"

namespace Game::Testing {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

namespace {

/// The play driver's screen.
constexpr int Width = 1280;
constexpr int Height = 640;
/// Moves remembered for a failure's message.
constexpr std::size_t HistoryLength = 40;

/// A player at `chapter`-`level` with troops 1 to `troops` in the deck, everything at `upgrade`.
pd::PlayerData Campaigner(std::int32_t chapter, std::int32_t level, std::int32_t troops,
                          std::int32_t upgrade) {
    pd::PlayerData record = PastTheFirstRun();
    record.Chapter = chapter;
    record.Level = level;
    // Chapters count nine levels each, so chapter 2 level 4 gives (2 - 1) * 9 + 4 = 13, and
    // chapter 4 level 2 gives 29.
    record.TotalLevel = (chapter - 1) * 9 + level;
    record.Stats->Level = record.TotalLevel;
    return WithArmy(std::move(record), troops, upgrade);
}

} // namespace

// The names serve as folder names and are compared with VARNOX_RANDOM_SAVE, so they must stay
// distinct and fit in a path.
const char* SaveName(StartingSave save) {
    switch (save) {
    case StartingSave::NewPlayer:
        return "new";
    case StartingSave::MidCampaign:
        return "mid";
    case StartingSave::Rich:
        return "rich";
    case StartingSave::ArenaOpen:
        return "arena";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// A new StartingSave must be added here by hand; otherwise the random play neither runs it nor
// finds it by name.
const std::vector<StartingSave>& EveryStartingSave() {
    static const std::vector<StartingSave> saves{StartingSave::NewPlayer, StartingSave::MidCampaign,
                                                 StartingSave::Rich, StartingSave::ArenaOpen};
    return saves;
}

void PrepareStartingSave(const fs::path& dataDir, StartingSave save) {
    fs::create_directories(dataDir);
    switch (save) {
    case StartingSave::NewPlayer:
        // The data folder exists by now but is left without a record.
        return;
    case StartingSave::MidCampaign: {
        pd::PlayerData record = Campaigner(2, 4, 4, 4);
        record.Currencies->Coins = 900;
        record.Currencies->Gems = 40;
        record.Currencies->SummonRegular = 1;
        GameSession::PrepareSave(dataDir, record);
        return;
    }
    case StartingSave::Rich: {
        pd::PlayerData record = Campaigner(4, 2, 8, 6);
        record.Currencies->Coins = 5'000'000;
        record.Currencies->Gems = 200'000;
        record.Currencies->SummonRegular = 500;
        record.Currencies->SummonSpecial = 500;
        record.Currencies->Energy = 5'000;
        record.Currencies->Cups = 900;
        GameSession::PrepareSave(dataDir, record);
        return;
    }
    case StartingSave::ArenaOpen: {
        pd::PlayerData record = Campaigner(3, 6, 3, 12);
        record.Currencies->Coins = 3'000;
        record.Currencies->Cups = 40;
        GameSession::PrepareSave(dataDir, record);
        return;
    }
    }
}

std::vector<std::string> NegativeBalances(const Json& record) {
    std::vector<std::string> negative;
    if (!record.is_object()) return negative;
    // Values that are not numbers pass unreported. An entry carries path and value, such as
    // "Currencies.Coins = -5".
    const auto below = [&](const Json& value, const std::string& path) {
        if (value.is_number() && value.get<double>() < 0) negative.push_back(path + " = " + value.dump());
    };
    if (record.contains("Currencies") && record["Currencies"].is_object())
        for (const auto& [name, value] : record["Currencies"].items())
            below(value, "Currencies." + name);
    if (record.contains("IdleData") && record["IdleData"].is_object()) {
        below(record["IdleData"]["Amount"], "IdleData.Amount");
        below(record["IdleData"]["Max"], "IdleData.Max");
    }
    // Every item count anywhere: rewards held, purchases waiting.
    const auto walk = [&](const auto& self, const Json& value, const std::string& path) -> void {
        // The lambda gets itself as an argument because it cannot name itself. Array positions go
        // into the path, as in "record.A[2].Count = -1". A Count is tested and then walked like
        // its neighbours, so an object under that name is still searched.
        if (value.is_object()) {
            for (const auto& [name, inner] : value.items()) {
                if (name == "Count") below(inner, path + "." + name);
                self(self, inner, path + "." + name);
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                self(self, value[i], path + "[" + std::to_string(i) + "]");
        }
    };
    walk(walk, record, "record");
    return negative;
}

bool FullPlay() {
    const char* full = std::getenv("VARNOX_FULL_PLAY");
    // Exactly "1" turns it on; "true" or "01" does not.
    return full && std::string(full) == "1";
}

std::int64_t EnvironmentNumber(const char* name, std::int64_t otherwise) {
    const char* text = std::getenv(name);
    // An empty variable counts as unset. Text without a leading number reads as 0, not as
    // `otherwise`.
    return text && *text ? std::strtoll(text, nullptr, 10) : otherwise;
}

RandomPlayer::RandomPlayer(GameSession& game, std::uint64_t seed, std::string where, fs::path shots)
    : _game(game), _random(seed), _where(std::move(where)), _shots(std::move(shots)) {
    // Faults reported before the player was made are not blamed on its first move.
    _faultsSeen = _game.Faults().size();
}

int RandomPlayer::Uniform(int low, int high) {
    // Both ends are included, and low must not exceed high. Each draw advances the one generator,
    // so adding or removing a draw anywhere changes what a given seed plays from there on.
    return std::uniform_int_distribution<int>(low, high)(_random);
}

Json RandomPlayer::Send(const std::string& command) {
    // Recorded before sending, so a command that brings the game down is the last one in the
    // message.
    _history.push_back(command);
    if (_history.size() > HistoryLength) _history.pop_front();
    try {
        return _game.Send(command);
    } catch (const std::exception& error) {
        // The exception leaves with seed, save and moves attached, and the flag keeps a caller who
        // catches it from playing on.
        _failed = true;
        throw std::runtime_error(_where + ", move " + std::to_string(_moves) + ": " + error.what() +
                                 "\nthe last moves:\n" + History());
    }
}

std::string RandomPlayer::History() const {
    std::ostringstream text;
    for (const std::string& command : _history)
        text << "  " << command << "\n";
    return text.str();
}

void RandomPlayer::Fail(const std::string& why) {
    // Only the first failure is reported; what follows from it would bury the cause.
    if (_failed) return;
    _failed = true;
    fs::create_directories(_shots);
    const fs::path shot = _shots / ("failure-" + std::to_string(_moves) + ".png");
    (void)_game.Send("shot " + shot.string());
    ADD_FAILURE() << _where << ", move " << _moves << ": " << why << "\nthe last moves:\n"
                  << History() << "the last look: " << _look.dump() << "\npicture: " << shot.string()
                  << "\nthe log's end:\n"
                  << _game.Log();
}

bool RandomPlayer::WaitForSomethingToTap(double seconds) {
    constexpr double Step = 0.5;
    for (double waited = 0;; waited += Step) {
        // Looking comes before stepping, so a ready screen costs no game time. With 30 seconds
        // there are up to 61 looks and 60 steps of 0.5, the last look coming after the last step.
        _look = _game.Send("look");
        for (const Json& button : _look["buttons"])
            if (button["reachable"].get<bool>()) return true;
        if (waited >= seconds) break;
        // Kept out of the history, which is for the moves.
        (void)_game.Send("step " + std::to_string(Step));
        _gameSeconds += Step;
    }
    _history.push_back("(waited " + std::to_string(seconds) + " s)");
    Fail("nothing could be tapped for " + std::to_string(seconds) + " s of game time");
    return false;
}

std::string RandomPlayer::RandomText() {
    static const std::vector<std::string> texts{
        "hello",        "Tilly",  "12345",  "a b c", "Ünïcødé ✓ 漢字", "'; DROP TABLE players; --",
        "%s%s%n{0}{1}", "\\n\\t", "🙂🙂🙂",
    };
    std::string text = texts[static_cast<std::size_t>(Uniform(0, static_cast<int>(texts.size()) - 1))];
    // One text in ten is replaced by a run of 100 to 2000 letters.
    if (Uniform(0, 9) == 0) text = std::string(static_cast<std::size_t>(Uniform(100, 2000)), 'W');
    return text;
}

bool RandomPlayer::Move() {
    if (_failed) return false;
    // Only a first move without an earlier wait needs this; later moves use the look left by the
    // previous one.
    if (_look.is_null() && !WaitForSomethingToTap()) return false;
    ++_moves;
    _tapped.clear();
    // These point into _look, which must not be replaced before the button has been used.
    std::vector<const Json*> reachable;
    for (const Json& button : _look["buttons"])
        if (button["reachable"].get<bool>()) reachable.push_back(&button);
    // Out of 100: 50 tap a button, 10 tap anywhere, 7 drag, 4 type, 3 press a key, 4 visit the
    // background, 4 move the clock and 18 let time pass.
    const int roll = Uniform(0, 99);
    Json answer;
    // The emptiness check keeps Uniform from being asked for a range of 0 to -1.
    if (roll < 50 && !reachable.empty()) {
        const Json& button =
            *reachable[static_cast<std::size_t>(Uniform(0, static_cast<int>(reachable.size()) - 1))];
        _tapped = button["name"];
        answer = Send("tap " + button["x"].dump() + " " + button["y"].dump());
        _gameSeconds += 0.02;
    } else if (roll < 60) {
        answer = Send("tap " + std::to_string(Uniform(0, Width - 1)) + " " +
                      std::to_string(Uniform(0, Height - 1)));
        _gameSeconds += 0.02;
    } else if (roll < 67) {
        // A drag starts on the screen but may end up to 50 beyond an edge, so x ends between -50
        // and 1330.
        answer = Send(
            "drag " + std::to_string(Uniform(0, Width - 1)) + " " + std::to_string(Uniform(0, Height - 1)) +
            " " + std::to_string(Uniform(-50, Width + 50)) + " " + std::to_string(Uniform(-50, Height + 50)));
        _gameSeconds += 0.1;
    } else if (roll < 71) {
        answer = Send("type " + RandomText());
        _gameSeconds += 0.01;
    } else if (roll < 74) {
        static const std::vector<std::string> keys{"Backspace", "Return", "Escape", "Tab",
                                                   "Left",      "Delete", "Space"};
        answer = Send("key " + keys[static_cast<std::size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))]);
        _gameSeconds += 0.02;
    } else if (roll < 78) {
        answer = Send("background");
        // Half of the trips move the clock on by up to three days, 259200 seconds. Here it goes
        // forward only.
        if (Uniform(0, 1) == 0) {
            const int seconds = Uniform(1, 3 * 24 * 3600);
            (void)Send("away " + std::to_string(seconds));
            _clockSeconds += seconds;
        }
        if (Uniform(0, 2) == 0) (void)Send("step 1");
        // A refused "background" stays in `answer` and is reported below instead of being
        // overwritten.
        if (answer["ok"].get<bool>()) answer = Send("foreground");
    } else if (roll < 82) {
        // Mostly small moves of the clock, some of days, both ways.
        const int scale = std::array{60, 3600, 86400, 3 * 86400}[static_cast<std::size_t>(Uniform(0, 3))];
        const int seconds = Uniform(-scale, scale);
        answer = Send("away " + std::to_string(seconds));
        // A net sum: 600 forward and 600 back leave it unchanged.
        _clockSeconds += seconds;
    } else {
        // Between 0.01 and 3 seconds, in hundredths.
        const double seconds = Uniform(1, 300) / 100.0;
        answer = Send("step " + std::to_string(seconds));
        _gameSeconds += seconds;
    }
    // An answer without "ok" counts as refused.
    if (!answer.value("ok", false)) {
        Fail("the play driver refused " + _history.back() + ": " + answer.value("error", std::string("?")));
        return false;
    }
    // Relies on the fault list only growing at its end: with 2 seen and 3 present, just the third
    // is reported.
    if (_game.Faults().size() > _faultsSeen) {
        const std::vector<std::string> faults(
            _game.Faults().begin() + static_cast<std::ptrdiff_t>(_faultsSeen), _game.Faults().end());
        _faultsSeen = _game.Faults().size();
        Fail("faults: " + ::testing::PrintToString(faults));
        return false;
    }
    // Also refreshes _look for the next move.
    return WaitForSomethingToTap();
}

Json RandomPlayer::CheckRecord() {
    // Asked of the game directly, so it stays out of the history of moves.
    Json record = _game.Send("record")["record"];
    if (const std::vector<std::string> negative = NegativeBalances(record); !negative.empty())
        Fail("a balance below zero: " + ::testing::PrintToString(negative) + "\n" + record.dump());
    // Returned even after a failure, so callers learn of that from Failed() or from the next Move.
    return record;
}

} // namespace Game::Testing
