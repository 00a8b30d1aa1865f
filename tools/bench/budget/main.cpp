// varnox-budget [--window WxH] [--battles N] [--chapter C --level L] [--last-chapter C]
//
// The asset budgets, measured on the whole game through the play driver (release build): a
// seasoned player wins campaign battles one after another, from the last level of the first
// chapter (by default) into the fifth, in one process. One line per battle:
//
//     chapter level  load-frame-ms  textures-in-battle  textures-at-home  (MiB, count)
//
// `load-frame-ms` is the longest frame's real time on the main thread from the tap on the play
// button until the battle's HUD is up (the curtain closing, the battle's assets loading behind it,
// the curtain opening); the texture figures are the bytes of every texture alive (grey variants
// and render targets included), first while the battle runs, then once the home screen is back.
// The budgets are 50 ms and 128 MiB. The figures come from varnox-play's `budget` command. A battle
// that does not end, or a home screen that does not come back, stops the run with the game's state
// and keeps its data folder for a look.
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

constexpr std::int32_t MaxUpgrade = 15;

/// A player at `chapter`-`level` with a full deck of strong troops and every tutorial behind him.
pd::PlayerData Strong(std::int32_t chapter, std::int32_t level) {
    pd::PlayerData record = Game::Testing::PastTheFirstRun();
    record.Chapter = chapter;
    record.Level = level;
    record.TotalLevel = (chapter - 1) * 10 + level;
    record.Stats->Level = record.TotalLevel;
    record.Currencies->Energy = 100000;
    std::vector<pd::UnitData> units;
    for (auto type : {pd::UnitType::Building, pd::UnitType::General})
        units.push_back(
            {.Id = 1, .Type = type, .Upgrade = MaxUpgrade, .UnlockedState = pd::UnitUnlockedState::Seen});
    pd::Deck& deck = record.DeckData->Decks->front();
    for (std::size_t slot = 0; slot < deck.Units->size(); ++slot) {
        const pd::UnitData troop{.Id = static_cast<std::int32_t>(slot + 1),
                                 .Type = pd::UnitType::Troop,
                                 .Upgrade = MaxUpgrade,
                                 .UnlockedState = pd::UnitUnlockedState::Seen};
        units.push_back(troop);
        (*deck.Units)[slot] = troop;
    }
    deck.General = units[1];
    record.Units = units;
    return record;
}

bool HomeReady(const Json& look) { return GameSession::Button(look, "battle_play").has_value(); }
bool BattleRunning(const Json& look) { return GameSession::Button(look, "battleHud_pause").has_value(); }
bool OutcomeShown(const Json& look) { return GameSession::Button(look, "outcome_close").has_value(); }

double MiB(const Json& budget) { return budget["textureBytes"].get<double>() / (1024.0 * 1024.0); }

/// Presses every troop button it can until the outcome shows; false after `seconds`.
bool Fight(GameSession& game, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.5) {
        const Json look = game.Look();
        if (OutcomeShown(look)) return true;
        for (const Json& button : look["buttons"]) {
            const std::string name = button["name"];
            if ((name.starts_with("battleHud_troop") || name == "battleHud_general") &&
                button["reachable"].get<bool>())
                (void)game.Send("tap " + name);
        }
        game.Send("step 0.5");
    }
    return false;
}

/// From the outcome back to the home screen, closing what comes on the way.
bool BackHome(GameSession& game) {
    (void)game.Send("tap outcome_close");
    for (double waited = 0; waited < 60; waited += 0.25) {
        const Json look = game.Look();
        if (HomeReady(look)) return true;
        for (const char* close :
             {"unitUnlocked_close", "chapterCompleted_close", "pvpBonus_close", "reward_close"})
            if (GameSession::Button(look, close)) {
                (void)game.Send(std::string("tap ") + close);
                break;
            }
        game.Send("step 0.25");
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::string window = "1280x640";
    int battles = 40;
    std::int32_t chapter = 1, level = 9, lastChapter = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--window")
            window = value;
        else if (option == "--battles")
            battles = std::stoi(value);
        else if (option == "--chapter")
            chapter = std::stoi(value);
        else if (option == "--level")
            level = std::stoi(value);
        else if (option == "--last-chapter")
            lastChapter = std::stoi(value);
        else {
            std::cerr << "usage: varnox-budget [--window WxH] [--battles N] [--chapter C --level L] "
                         "[--last-chapter C]\n";
            return 2;
        }
    }
    const fs::path data = fs::temp_directory_path() / ("varnox-budget-" + std::to_string(::getpid()));
    fs::remove_all(data);
    GameSession::PrepareSave(data, Strong(chapter, level));
    int status = 0;
    {
        GameSession game(data, Game::Testing::GameLaunch{.Arguments = {"--window", window}});
        try {
            if (!game.StepUntil(HomeReady, 120)) {
                std::cerr << "the home screen never came\n" << game.Log();
                return 1;
            }
            Json budget = game.Do("budget");
            std::cout << "window " << window << "; at home after the start: " << std::fixed
                      << std::setprecision(1) << MiB(budget) << " MiB in " << budget["textures"]
                      << " textures, longest frame " << budget["longestFrameMs"].get<double>() << " ms\n";
            std::cout << "chapter level  load-frame-ms  in-battle-MiB  at-home-MiB  textures\n";
            double worstFrame = 0, mostHeld = 0;
            for (int battle = 0; battle < battles; ++battle) {
                const Json before = game.Record();
                const int playing = before["Chapter"], at = before["Level"];
                if (playing > lastChapter) break;
                game.Do("tap battle_play");
                if (!game.StepUntil(BattleRunning, 60, 0.1)) {
                    std::cerr << "the battle never started: " << game.Look().dump() << "\n" << game.Log();
                    status = 1;
                    break;
                }
                const Json loading = game.Do("budget");
                if (!Fight(game, 600) || !BackHome(game)) {
                    std::cerr << "the battle did not end at home: " << game.Look().dump() << "\n";
                    status = 1;
                    break;
                }
                game.Do("step 1");
                const Json home = game.Do("budget");
                worstFrame = std::max(worstFrame, loading["longestFrameMs"].get<double>());
                mostHeld = std::max({mostHeld, MiB(loading), MiB(home)});
                std::cout << std::setw(7) << playing << std::setw(6) << at << std::setw(15)
                          << loading["longestFrameMs"].get<double>() << std::setw(15) << MiB(loading)
                          << std::setw(13) << MiB(home) << std::setw(10) << home["textures"].get<int>()
                          << std::endl;
            }
            std::cout << "longest load frame " << worstFrame << " ms (budget 50), most texture memory held "
                      << mostHeld << " MiB (budget 128)\n";
            for (const std::string& fault : game.Faults())
                std::cerr << "fault: " << fault << '\n';
            game.Quit();
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n" << game.Log();
            status = 1;
        }
    }
    if (status == 0)
        fs::remove_all(data);
    else
        std::cerr << "the game's data folder is kept: " << data.string() << '\n';
    return status;
}
