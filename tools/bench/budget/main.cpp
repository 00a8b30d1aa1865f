// varnox-budget [--window WxH | --windows WxH,WxH,...] [--jobs N] [--battles N]
//               [--chapter C --level L] [--last-chapter C] [--detail]
// varnox-budget --save DIR [--chapter C --level L]
//
// The asset budgets, measured on the whole game through the play driver (release build): a
// seasoned player wins campaign battles one after another, from the last level of the first
// chapter (by default) into the fifth, in one process per window size. One line per battle:
//
//     chapter level  load-frame-ms  peak-MiB  in-battle-MiB  at-home-MiB  textures
//
// `load-frame-ms` is the longest frame's real time on the main thread from the tap on the play
// button until the battle's HUD is up (the curtain closing, the battle's assets loading behind it,
// the curtain opening); the texture figures are the bytes of every texture alive (grey variants
// and render targets included): the most held at any moment from the tap on Play until the home
// screen is back, what is held while the battle runs, and what is held once the home screen is
// back. With several windows, a last table sums each one up. `--detail` lists the textures held in
// the first battle and back at home after the last one. The budgets are 50 ms and 128 MiB. The
// figures come from varnox-play's `budget` command. `--save DIR` only writes the player's save
// into DIR, for shots of the same game through varnox-play (see shots.sh beside this file). A battle that
// does not end, or a home screen that does not come back, stops the run with the game's state and keeps its
// data folder for a look.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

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

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }
double MiB(const Json& budget) { return MiB(budget["textureBytes"].get<double>()); }
/// The most held since the last `budget`; what is held now from a driver that does not tell.
double PeakMiB(const Json& budget) {
    return MiB(budget.value("peakTextureBytes", budget["textureBytes"].get<double>()));
}

/// The textures of one `budget` answer, one per line.
void ListHeld(std::ostream& out, const std::string& title, const Json& budget) {
    out << "  textures held " << title << ":\n";
    for (const Json& texture : budget.value("held", Json::array()))
        out << "    " << std::setw(8) << MiB(texture["bytes"].get<double>()) << " MiB  " << std::setw(5)
            << texture["width"].get<int>() << "x" << std::left << std::setw(5) << texture["height"].get<int>()
            << std::right << "  " << texture["name"].get<std::string>() << '\n';
}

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

struct Options {
    int Battles = 40;
    std::int32_t Chapter = 1, Level = 9, LastChapter = 5;
    bool Detail = false;
};

/// What one window's run came to.
struct Summary {
    std::string Window;
    int Status = 0;
    int Battles = 0;
    double WorstFrame = 0, MostHeld = 0, LastHome = 0;
};

/// Plays the battles at one window size, writing its table to `out`.
Summary Run(const std::string& window, const Options& options, std::ostream& out) {
    Summary summary{.Window = window};
    const fs::path data =
        fs::temp_directory_path() / ("varnox-budget-" + std::to_string(::getpid()) + "-" + window);
    fs::remove_all(data);
    GameSession::PrepareSave(data, Strong(options.Chapter, options.Level));
    {
        GameSession game(data, Game::Testing::GameLaunch{.Arguments = {"--window", window}});
        try {
            if (!game.StepUntil(HomeReady, 120)) {
                out << "the home screen never came\n" << game.Log();
                summary.Status = 1;
                return summary;
            }
            Json budget = game.Do("budget");
            out << "window " << window << "; at home after the start: " << std::fixed << std::setprecision(1)
                << MiB(budget) << " MiB in " << budget["textures"] << " textures (at most " << PeakMiB(budget)
                << "), longest frame " << budget["longestFrameMs"].get<double>() << " ms\n";
            out << "chapter level  load-frame-ms  peak-MiB  in-battle-MiB  at-home-MiB  textures\n";
            Json home;
            for (int battle = 0; battle < options.Battles; ++battle) {
                const Json before = game.Record();
                const int playing = before["Chapter"], at = before["Level"];
                if (playing > options.LastChapter) break;
                game.Do("tap battle_play");
                if (!game.StepUntil(BattleRunning, 60, 0.1)) {
                    out << "the battle never started: " << game.Look().dump() << "\n" << game.Log();
                    summary.Status = 1;
                    break;
                }
                const Json loading = game.Do("budget");
                if (!Fight(game, 600) || !BackHome(game)) {
                    out << "the battle did not end at home: " << game.Look().dump() << "\n";
                    summary.Status = 1;
                    break;
                }
                game.Do("step 1");
                home = game.Do("budget");
                const double peak = std::max(PeakMiB(loading), PeakMiB(home));
                summary.WorstFrame = std::max(summary.WorstFrame, loading["longestFrameMs"].get<double>());
                summary.MostHeld = std::max(summary.MostHeld, peak);
                summary.LastHome = MiB(home);
                ++summary.Battles;
                out << std::setw(7) << playing << std::setw(6) << at << std::setw(15)
                    << loading["longestFrameMs"].get<double>() << std::setw(10) << peak << std::setw(15)
                    << MiB(loading) << std::setw(13) << MiB(home) << std::setw(10)
                    << home["textures"].get<int>() << std::endl;
                if (options.Detail && battle == 0) ListHeld(out, "in the first battle", loading);
            }
            if (options.Detail && !home.is_null()) ListHeld(out, "at home after the last battle", home);
            out << "longest load frame " << summary.WorstFrame << " ms (budget 50), most texture memory held "
                << summary.MostHeld << " MiB (budget 128)\n";
            for (const std::string& fault : game.Faults())
                out << "fault: " << fault << '\n';
            game.Quit();
        } catch (const std::exception& error) {
            out << error.what() << "\n" << game.Log();
            summary.Status = 1;
        }
    }
    if (summary.Status == 0)
        fs::remove_all(data);
    else
        out << "the game's data folder is kept: " << data.string() << '\n';
    return summary;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::istringstream in(list);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> windows{"1280x640"};
    Options options;
    int jobs = 1;
    std::string saveOnly;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--detail") {
            options.Detail = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr
                << "usage: varnox-budget [--window WxH | --windows WxH,WxH,...] [--jobs N] [--battles N] "
                   "[--chapter C --level L] [--last-chapter C] [--detail]\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--window" || option == "--windows")
            windows = Split(value);
        else if (option == "--save")
            saveOnly = value;
        else if (option == "--jobs")
            jobs = std::max(1, std::stoi(value));
        else if (option == "--battles")
            options.Battles = std::stoi(value);
        else if (option == "--chapter")
            options.Chapter = std::stoi(value);
        else if (option == "--level")
            options.Level = std::stoi(value);
        else if (option == "--last-chapter")
            options.LastChapter = std::stoi(value);
        else {
            std::cerr << "varnox-budget: unknown option " << option << '\n';
            return 2;
        }
    }
    if (!saveOnly.empty()) {
        GameSession::PrepareSave(saveOnly, Strong(options.Chapter, options.Level));
        return 0;
    }
    if (windows.empty()) {
        std::cerr << "varnox-budget: no window size given\n";
        return 2;
    }
    std::cout << std::fixed << std::setprecision(1);
    std::vector<Summary> summaries(windows.size());
    std::vector<std::ostringstream> tables(windows.size());
    // Up to `jobs` windows at once, each its own game; the tables are printed in the order given.
    for (std::size_t first = 0; first < windows.size(); first += static_cast<std::size_t>(jobs)) {
        const std::size_t last = std::min(windows.size(), first + static_cast<std::size_t>(jobs));
        if (last - first == 1) {
            summaries[first] = Run(windows[first], options, std::cout);
            continue;
        }
        std::vector<std::thread> runs;
        for (std::size_t w = first; w < last; ++w)
            runs.emplace_back([&, w] { summaries[w] = Run(windows[w], options, tables[w]); });
        for (std::thread& run : runs)
            run.join();
        for (std::size_t w = first; w < last; ++w)
            std::cout << tables[w].str() << std::flush;
    }
    int status = 0;
    if (windows.size() > 1) {
        std::cout << "\nwindow      battles  longest-load-frame-ms  most-held-MiB  at-home-after-last-MiB\n";
        for (const Summary& s : summaries)
            std::cout << std::left << std::setw(12) << s.Window << std::right << std::setw(7) << s.Battles
                      << std::setw(23) << s.WorstFrame << std::setw(15) << s.MostHeld << std::setw(24)
                      << s.LastHome << (s.Status ? "  (stopped: see above)" : "") << '\n';
    }
    for (const Summary& s : summaries)
        status = std::max(status, s.Status);
    return status;
}
