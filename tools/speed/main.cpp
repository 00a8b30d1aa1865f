// varnox-speed save DIR
// varnox-speed play [--battles N]
//
// `save` writes a returning player's save into DIR: past the first run, a few levels into the
// campaign with a full deck, so that a start goes straight to the home screen.
//
// `play` plays whole campaign battles through the play driver (varnox-play, on its virtual clock)
// and prints, for each, the battle's simulated seconds, the wall seconds they took and the ratio:
// how many times faster than real time the driver plays. A battle is timed from the tap on the
// play button to the outcome; the player sends every troop that is ready once a simulated second.
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <unistd.h>

#include "game/GameSession.h"
#include "game/PlayRecords.h"

namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;
using Game::Testing::GameSession;
using Game::Testing::Json;

/// A player at 1-4 with six troops of the campaign's early levels in the deck.
pd::PlayerData Returning() {
    pd::PlayerData record = Game::Testing::PastTheFirstRun();
    record.Level = 4;
    record.TotalLevel = 4;
    record.Stats->Level = 4;
    record.Currencies->Coins = 5000;
    record.Currencies->Energy = 100000;
    pd::Deck& deck = record.DeckData->Decks->front();
    std::vector<pd::UnitData> units;
    for (const pd::UnitData& unit : *record.Units) // the base and the general
        if (unit.Type != pd::UnitType::Troop) units.push_back(unit);
    for (std::int32_t id = 1; id <= 6; ++id) {
        const pd::UnitData troop{.Id = id,
                                 .Type = pd::UnitType::Troop,
                                 .Upgrade = 6,
                                 .UnlockedState = pd::UnitUnlockedState::Seen};
        units.push_back(troop);
        (*deck.Units)[static_cast<std::size_t>(id - 1)] = troop;
    }
    record.Units = units;
    return record;
}

bool Reachable(const Json& look, const std::string& name) {
    return GameSession::Button(look, name).has_value();
}

/// One battle from the home screen to its outcome; the simulated and the wall seconds it took.
std::pair<double, double> TimeBattle(GameSession& game) {
    // A tap runs two frames of 10 ms.
    constexpr double TapSeconds = 0.02;
    const auto started = std::chrono::steady_clock::now();
    double simulated = TapSeconds;
    game.Do("tap battle_play");
    for (double limit = 0; limit < 900; limit += 1) {
        const Json look = game.Look();
        if (Reachable(look, "outcome_close"))
            return {simulated,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
        for (const Json& button : look["buttons"]) {
            const std::string name = button["name"];
            if (name.starts_with("battleHud_troop") && button["reachable"].get<bool>()) {
                (void)game.Send("tap " + name);
                simulated += TapSeconds;
            }
        }
        game.Do("step 1");
        simulated += 1;
    }
    throw std::runtime_error("the battle did not end in 900 simulated seconds");
}

/// From the outcome back to the home screen.
void BackHome(GameSession& game) {
    (void)game.Send("tap outcome_close");
    const bool home = game.StepUntil(
        [&game](const Json& look) {
            for (const Json& button : look["buttons"]) {
                const std::string name = button["name"];
                if (name.ends_with("_close") && button["reachable"].get<bool>() && name != "outcome_close") {
                    (void)game.Send("tap " + name);
                    return false;
                }
            }
            return Reachable(look, "battle_play");
        },
        60, 0.25);
    if (!home) throw std::runtime_error("the home screen did not come back after the battle");
}

int Play(int battles) {
    const fs::path data = fs::temp_directory_path() / ("varnox-speed-" + std::to_string(::getpid()));
    fs::remove_all(data);
    GameSession::PrepareSave(data, Returning());
    int status = 0;
    {
        GameSession game(data);
        try {
            if (!game.StepUntil([](const Json& look) { return Reachable(look, "battle_play"); }, 120))
                throw std::runtime_error("the home screen never came");
            std::cout << "battle  simulated-s  wall-s  times-real-time\n"
                      << std::fixed << std::setprecision(2);
            double allSimulated = 0, allWall = 0;
            for (int battle = 1; battle <= battles; ++battle) {
                const auto [simulated, wall] = TimeBattle(game);
                allSimulated += simulated;
                allWall += wall;
                std::cout << std::setw(6) << battle << std::setw(13) << simulated << std::setw(8) << wall
                          << std::setw(17) << simulated / wall << std::endl;
                BackHome(game);
            }
            std::cout << "all " << allSimulated << " simulated s in " << allWall
                      << " wall s: " << allSimulated / allWall << " times real time\n";
            for (const std::string& fault : game.Faults())
                std::cerr << "fault: " << fault << '\n';
            game.Quit();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n' << game.Log();
            status = 1;
        }
    }
    fs::remove_all(data);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "save" && argc == 3) {
        GameSession::PrepareSave(argv[2], Returning());
        return 0;
    }
    if (command == "play" && (argc == 2 || (argc == 4 && std::string(argv[2]) == "--battles")))
        return Play(argc == 4 ? std::stoi(argv[3]) : 3);
    std::cerr << "usage: varnox-speed save DIR | varnox-speed play [--battles N]\n";
    return 2;
}
