// The whole game played by taps, as a person plays it: a new player follows the tutorials, wins
// the campaign level by level, spends the coins between battles on research and upgrades, summons
// with the tickets the levels pay and puts the new troops in the deck, fights in the arena once it
// opens, and uses the general and the battle HUD's buttons. Every answer is checked for faults and
// every screen for labels that do not fit, show a raw text key or an unfilled placeholder. One
// battle played again and again must not leave objects, tasks or memory behind.
//
// VARNOX_FULL_PLAY=1 plays everything (all five chapters, five arena battles, five repeats of the
// battle); without it a short run covers each kind of check: the tutorials and the first levels,
// one arena battle and two repeats.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

constexpr int BuildingType = 1;
constexpr int TroopType = 2;
constexpr int GeneralType = 3;

bool FullPlay() {
    const char* full = std::getenv("VARNOX_FULL_PLAY");
    return full != nullptr && std::string(full) == "1";
}

bool Has(const Json& look, const std::string& name) { return GameSession::Button(look, name).has_value(); }
bool BattleRunning(const Json& look) { return Has(look, "battleHud_pause"); }

std::int64_t Currency(const Json& record, const char* name) { return record["Currencies"][name]; }

int Upgrade(const Json& record, int type, int id) {
    for (const Json& unit : record["Units"])
        if (unit["Type"] == type && unit["Id"] == id) return unit["Upgrade"];
    return -1;
}

std::vector<int> OwnedTroops(const Json& record) {
    std::vector<int> ids;
    for (const Json& unit : record["Units"])
        if (unit["Type"] == TroopType) ids.push_back(unit["Id"]);
    return ids;
}

/// The campaign level a record stands on, counted over the whole campaign (1-1 is 1).
int TotalLevel(const Json& record) { return record["TotalLevel"]; }

/// The text keys of the built localisation, which a label must never show as they stand.
std::set<std::string> TextKeys() {
    std::set<std::string> keys;
    std::ifstream file(fs::path(VARNOX_PLAY_PROGRAM).parent_path().parent_path() / "assets" / "Localization" /
                       "English.txt");
    for (std::string line; std::getline(file, line);)
        if (const auto bar = line.find('|'); bar != std::string::npos) keys.insert(line.substr(0, bar));
    return keys;
}

/// Who plays: the checks every look and answer go through, and a person's way through the
/// screens. Problems with labels are gathered (each once) and reported at the end.
class Player {
public:
    explicit Player(GameSession& game) : _game(game), _keys(TextKeys()) {}

    /// Looks at the screen and checks every label on it.
    Json Look() {
        Json look = _game.Look();
        static const std::regex KeyLike("^[a-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$");
        for (const Json& label : look["labels"]) {
            const std::string text = label["text"];
            const std::string path = label["path"];
            std::string problem;
            if (!label["fits"].get<bool>())
                problem = "does not fit";
            else if (_keys.contains(text) || std::regex_match(text, KeyLike))
                problem = "shows a text key";
            else if (text.find('{') != std::string::npos || text.find('}') != std::string::npos)
                problem = "shows a placeholder";
            if (!problem.empty()) _labels.emplace(path + " \"" + text + "\"", problem);
        }
        return look;
    }

    /// False (and a failure, once) when the game has reported a fault.
    bool Clean() {
        if (_game.Faults().empty()) return true;
        if (!_faultReported) ADD_FAILURE() << "faults: " << ::testing::PrintToString(_game.Faults());
        _faultReported = true;
        return false;
    }

    /// A tap that may find its button gone (a battle that ended between two taps, a tutorial
    /// that came up): answers whether it landed.
    bool TryTap(const std::string& name) { return _game.Send("tap " + name)["ok"].get<bool>(); }

    void Step(double seconds) { _game.Do("step " + std::to_string(seconds)); }

    /// Plays until `done(look)` holds on the home screen with no tutorial step up; false after
    /// `turns` looks. Between battles it spends, and it chooses the arena while `arena` says so.
    bool PlayUntil(const std::function<bool(const Json&)>& done, const std::function<bool()>& arena,
                   int turns) {
        int waited = 0;
        std::string last;
        bool shopped = false;
        for (int turn = 0; turn < turns && Clean(); ++turn) {
            if (std::chrono::steady_clock::now() - _start > TimeLimit) {
                ADD_FAILURE() << "the play is still going after "
                              << std::chrono::duration_cast<std::chrono::seconds>(TimeLimit).count()
                              << " s and was stopped; the screen: " << Look().dump();
                return false;
            }
            const Json look = Look();
            const std::string text = GameSession::TutorialText(look);
            const bool home = HomeReady(look);
            if (home && text.empty() && done(look)) return true;
            if (Has(look, "intro_skip")) {
                TryTap("intro_skip");
                continue;
            }
            if (Has(look, "privacy_agree")) {
                TryTap("privacy_agree");
                continue;
            }
            if (!text.empty() && !BattleRunning(look)) {
                if (const std::string tapped = _game.FollowTutorialStep(look); !tapped.empty()) {
                    _nextIsArena = tapped == "battle_arena";
                    Step(0.2);
                    continue;
                }
            }
            if (BattleRunning(look)) {
                shopped = false;
                if (_battleTurns > BattleTurns) {
                    // Seven minutes and neither fort has fallen: the player gives up and tries again.
                    ++_givenUp;
                    _battleTurns = 0;
                    if (TryTap("battleHud_pause") && TapWhenThere("pause_giveUp", 3, true)) _inBattle = false;
                    Step(0.5);
                    continue;
                }
                Fight(look);
                Step(0.5);
                continue;
            }
            // A step that names no button does not hold a player who sees nothing happen.
            waited = !text.empty() && text == last ? waited + 1 : 0;
            last = text;
            const bool playOn = text.empty() || waited > 20;
            if (ClosePopup(look)) continue;
            if (GameSession::IsOpen(look, "NameChange")) {
                // The arena asks for a name: the player types one and accepts it.
                if (Has(look, "nameChange_type")) {
                    TryTap("nameChange_type");
                    Step(0.3);
                }
                if (Has(Look(), "nameChange_input") && TryTap("nameChange_input")) _game.Do("type Bramble");
                Step(0.3);
                if (Has(Look(), "nameChange_accept")) TryTap("nameChange_accept");
                Step(0.5);
                continue;
            }
            if (GameSession::IsOpen(look, "UnitInfo")) {
                // A new troop's card after a summon or a win: into the deck when there is room.
                for (const char* button : {"unitInfo_use", "unitInfo_claim", "unitInfo_close"})
                    if (Has(look, button) && TryTap(button)) break;
                Step(0.5);
                continue;
            }
            if (home && playOn) {
                if (!shopped && text.empty()) {
                    shopped = true;
                    BetweenBattles();
                    continue;
                }
                if (Has(look, "battle_arena") && arena()) {
                    _nextIsArena = TryTap("battle_arena");
                } else {
                    _nextIsArena = false;
                    const std::int64_t energy = Currency(_game.Record(), "Energy");
                    TryTap("battle_play");
                    Step(1);
                    if (!BattleRunning(Look()) && Currency(_game.Record(), "Energy") == energy &&
                        GameSession::TutorialText(Look()).empty()) {
                        // Not enough energy for the level: the player comes back later.
                        ClosePopup(Look());
                        _game.Do("away 1800");
                        ++_energyWaits;
                    }
                }
                Step(0.5);
                continue;
            }
            if (playOn && Has(look, "footer_home")) {
                TryTap("footer_home");
            } else if (playOn) {
                for (const Json& button : look["buttons"]) {
                    const std::string name = button["name"];
                    if (button["reachable"].get<bool>() && name.ends_with("_close") && TryTap(name)) break;
                }
            }
            Step(0.5);
        }
        return false;
    }

    /// Label problems seen so far, each once: "path "text"" and what is wrong with it.
    [[nodiscard]] const std::map<std::string, std::string>& LabelProblems() const { return _labels; }
    [[nodiscard]] int ArenaBattles() const { return _arenaBattles; }
    /// The campaign battles fought on each level, by the level's place in the campaign.
    [[nodiscard]] const std::map<int, int>& Attempts() const { return _attempts; }
    [[nodiscard]] int Summons() const { return _summons; }
    [[nodiscard]] int Upgrades() const { return _upgrades; }
    [[nodiscard]] int EnergyWaits() const { return _energyWaits; }
    /// Battles the player gave up on because they dragged on.
    [[nodiscard]] int GivenUp() const { return _givenUp; }

    /// In a running battle, reading the HUD: the general when he is ready; the base's next level
    /// while there is one, saved up for; then the dearest troop the energy pays for. Now and then
    /// a pause and a resume.
    void Fight(const Json& look) {
        if (!_inBattle) {
            _inBattle = true;
            _battleTurns = 0;
            const int total = TotalLevel(_game.Record());
            if (_nextIsArena)
                ++_arenaBattles;
            else
                ++_attempts[total];
            std::cout << (_nextIsArena ? "arena battle at level " : "battle on level ") << total << " after "
                      << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                          _start)
                             .count()
                      << " s" << std::endl;
            _nextIsArena = false;
        }
        ++_battleTurns;
        if (_battleTurns == 30 && Has(look, "battleHud_pause") && TryTap("battleHud_pause")) {
            Step(0.5);
            if (Has(Look(), "pause_resume")) TryTap("pause_resume");
            return;
        }
        if (!GameSession::TutorialText(look).empty()) {
            // A lesson on the lane: its gate leaves reachable what it asks for.
            if (Has(look, "tutorial_nextStep")) {
                TryTap("tutorial_nextStep");
                return;
            }
            for (const Json& button : look["buttons"]) {
                const std::string name = button["name"];
                if (button["reachable"].get<bool>() && name.starts_with("battleHud_") &&
                    name != "battleHud_pause")
                    TryTap(name);
            }
            return;
        }
        if (Has(look, "battleHud_general")) TryTap("battleHud_general");
        int energy = -1;
        int upgradeCost = -1;
        std::map<std::string, int> slotCosts; // a troop bar slot's path: its energy
        for (const Json& label : look["labels"]) {
            const std::string path = label["path"];
            const std::string text = label["text"];
            if (path.ends_with("/EnergyPanel/Count"))
                energy = std::atoi(text.c_str());
            else if (path.find("/UpgradeButton/") != std::string::npos && path.ends_with("/Cost/Count"))
                upgradeCost = std::atoi(text.c_str());
            else if (const auto filled = path.find("/Filled/");
                     path.find("/TroopBar/Slot") != std::string::npos && filled != std::string::npos &&
                     path.ends_with("/Cost"))
                slotCosts[path.substr(0, filled + 7)] = std::atoi(text.c_str());
        }
        if (energy < 0) return; // the HUD is not up yet
        if (upgradeCost > 0 && Has(look, "battleHud_upgrade")) {
            if (energy >= upgradeCost) {
                TryTap("battleHud_upgrade");
                return;
            }
            // Saved up for a while since the last troop went: the lane needs another one now.
            if (++_saving < SavingTurns) return;
        }
        // The troops that can go, dearest first (a troop's button is the slot its cost is shown in).
        std::vector<std::pair<int, std::string>> ready;
        for (const Json& button : look["buttons"])
            if (const auto cost = slotCosts.find(button["path"].get<std::string>());
                cost != slotCosts.end() && button["reachable"].get<bool>())
                ready.emplace_back(cost->second, button["name"].get<std::string>());
        std::sort(ready.rbegin(), ready.rend());
        // No base level left to save for: the dearest troop is worth a short wait.
        if (!ready.empty() && ready.front().first > energy && ++_saving < SavingTurns) return;
        for (const auto& [cost, name] : ready)
            if (cost <= energy && TryTap(name)) {
                energy -= cost;
                _saving = 0;
            }
    }

private:
    /// Closes what a battle's end and a win show; answers whether it tapped.
    bool ClosePopup(const Json& look) {
        for (const char* close : {"outcome_close", "unitUnlocked_close", "chapterCompleted_close",
                                  "pvpBonus_close", "rewardWindow_claim", "outOfCoins_close"})
            if (Has(look, close) && TryTap(close)) {
                if (std::string(close) == "outcome_close") _inBattle = false;
                Step(0.5);
                return true;
            }
        return false;
    }

    /// Whether a tutorial step has come up, which the main loop then follows.
    bool Interrupted() { return !GameSession::TutorialText(Look()).empty() || !Clean(); }

    /// Taps `name` once it is reachable (a short wait for a screen to open); false if it never is
    /// or a tutorial step came up.
    bool TapWhenThere(const std::string& name, double seconds = 3, bool underTutorial = false) {
        for (double waited = 0; waited <= seconds; waited += 0.1) {
            const Json look = Look();
            if (!underTutorial && !GameSession::TutorialText(look).empty()) return false;
            if (Has(look, name)) {
                const bool tapped = TryTap(name);
                Step(0.3);
                return tapped;
            }
            Step(0.1);
        }
        return false;
    }

    /// What a player does on the menus between two battles: empty the safe, summon with the
    /// tickets, put new troops in the deck, then research and upgrades while the coins last.
    void BetweenBattles() {
        if (Has(Look(), "home_safe")) {
            TryTap("home_safe");
            Step(1);
            ClosePopup(Look());
        }
        if (Interrupted()) return;
        Summon();
        if (Interrupted()) return;
        FillDeck();
        if (Interrupted()) return;
        Research();
        if (Interrupted()) return;
        UpgradeAll();
        GoHome();
    }

    void GoHome() {
        for (int i = 0; i < 20 && !HomeReady(Look()); ++i) {
            const Json look = Look();
            if (!GameSession::TutorialText(look).empty()) return;
            bool tapped = false;
            for (const Json& button : look["buttons"]) {
                const std::string name = button["name"];
                if (button["reachable"].get<bool>() && name.ends_with("_close")) {
                    tapped = TryTap(name);
                    break;
                }
            }
            if (!tapped && Has(look, "footer_home")) TryTap("footer_home");
            Step(0.5);
        }
    }

    void Summon() {
        const Json record = _game.Record();
        if (Currency(record, "SummonRegular") < 10 && Currency(record, "SummonSpecial") < 1) return;
        if (!TapWhenThere("footer_base") || !TapWhenThere("base_summonPortal") ||
            !TapWhenThere("summon_regular", 5))
            return GoHome();
        for (int summons = 0; summons < 20; ++summons) {
            const Json now = _game.Record();
            const char* button = Currency(now, "SummonRegular") >= 10  ? "summon_regular"
                                 : Currency(now, "SummonSpecial") >= 1 ? "summon_special"
                                                                       : nullptr;
            if (button == nullptr || !TapWhenThere(button)) break;
            // The reveal holds the screen; a new troop's card follows it.
            for (int wait = 0; wait < 60; ++wait) {
                const Json look = Look();
                if (!look["blocked"].get<bool>() && !GameSession::IsOpen(look, "UnitInfo") &&
                    Has(look, "summon_close"))
                    break;
                if (!GameSession::TutorialText(look).empty()) return;
                for (const char* card : {"unitInfo_use", "unitInfo_claim"})
                    if (Has(look, card) && TryTap(card)) break;
                Step(0.25);
            }
            ++_summons;
        }
        TapWhenThere("summon_close");
        GoHome();
    }

    /// Puts owned troops that are not in the deck into its empty slots, from the troops screen.
    void FillDeck() {
        const Json record = _game.Record();
        const std::vector<int> deck = DeckIds(record);
        std::vector<int> out;
        for (const int id : OwnedTroops(record))
            if (std::find(deck.begin(), deck.end(), id) == deck.end()) out.push_back(id);
        const auto free = std::count(deck.begin(), deck.end(), 0);
        if (out.empty() || free == 0) return;
        if (!TapWhenThere("footer_troops")) return GoHome();
        for (std::size_t i = 0; i < out.size() && static_cast<long>(i) < free; ++i) {
            const std::string id = std::to_string(out[i]);
            if (!TapWhenThere("troop_section_available_troop_" + id) ||
                !TapWhenThere("troop_section_available_troop_bottom_" + id))
                break;
        }
        GoHome();
    }

    void Research() {
        if (!TapWhenThere("footer_base")) return GoHome();
        if (TapWhenThere("base_researchHouse") && TapWhenThere("research_upgrade", 3)) {
            for (int more = 0; more < 5; ++more) {
                const int level = _game.Record()["ResearchLevel"];
                if (!TapWhenThere("research_upgrade", 1) || _game.Record()["ResearchLevel"] == level) break;
            }
            TapWhenThere("research_close");
        }
        GoHome();
    }

    /// Upgrades the weakest of the deck's troops, the general and the base, one level at a
    /// time, until the coins run out.
    void UpgradeAll() {
        std::set<std::pair<int, int>> topped; // units that offered no upgrade
        for (int bought = 0; bought < 60; ++bought) {
            const Json record = _game.Record();
            std::vector<std::pair<int, int>> units; // (type, id)
            for (const int id : DeckIds(record))
                if (id != 0) units.emplace_back(TroopType, id);
            units.emplace_back(GeneralType, 1);
            units.emplace_back(BuildingType, 1);
            std::optional<std::pair<int, int>> weakest;
            for (const auto& unit : units)
                if (!topped.contains(unit) &&
                    (!weakest || Upgrade(record, unit.first, unit.second) <
                                     Upgrade(record, weakest->first, weakest->second)))
                    weakest = unit;
            if (!weakest) break;
            const std::int64_t coins = Currency(record, "Coins");
            if (!UpgradeOne(*weakest)) {
                if (Interrupted()) return;
                if (Currency(_game.Record(), "Coins") == coins && !GameSession::IsOpen(Look(), "OutOfCoins"))
                    topped.insert(*weakest);
                else
                    break; // too few coins for the weakest: the player saves up
            }
            if (GameSession::IsOpen(Look(), "OutOfCoins")) break;
        }
        GoHome();
    }

    /// One level for one unit through its screen; answers whether it was bought.
    bool UpgradeOne(std::pair<int, int> unit) {
        const auto [type, id] = unit;
        const int before = Upgrade(_game.Record(), type, id);
        if (type == BuildingType) {
            if (!TapWhenThere("footer_base") || !TapWhenThere("base_garage") ||
                !TapWhenThere("unitInfo_upgrade"))
                return false;
        } else if (type == GeneralType) {
            if (!TapWhenThere("footer_troops") ||
                !TapWhenThere("troop_section_selected_deck_unit_general_1") ||
                !TapWhenThere("troop_section_selected_deck_unit_top_general_1") ||
                !TapWhenThere("unitInfo_upgrade"))
                return false;
        } else {
            // A deck card is named by its troop.
            const std::string troop = std::to_string(id);
            if (!TapWhenThere("footer_troops") ||
                !TapWhenThere("troop_section_selected_deck_unit_" + troop) ||
                !TapWhenThere("troop_section_selected_deck_unit_bottom_" + troop))
                return false;
        }
        const bool bought = Upgrade(_game.Record(), type, id) > before;
        if (bought) ++_upgrades;
        if (!bought || GameSession::IsOpen(Look(), "UnitInfo")) TapWhenThere("unitInfo_close", 1);
        return bought;
    }

    /// Looks, half a second apart, that a battle may take before the player gives up on it.
    static constexpr int BattleTurns = 840;
    /// How long one play may take before it is stopped as stuck, well past what a whole run needs.
    static constexpr std::chrono::minutes TimeLimit{10};
    /// Looks a player saves energy for the base's next level before sending the next troop.
    static constexpr int SavingTurns = 40;

    GameSession& _game;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::set<std::string> _keys;
    std::map<std::string, std::string> _labels;
    bool _faultReported = false;
    bool _inBattle = false;
    int _battleTurns = 0;
    int _saving = 0;
    bool _nextIsArena = false;
    int _arenaBattles = 0;
    std::map<int, int> _attempts;
    int _summons = 0;
    int _upgrades = 0;
    int _energyWaits = 0;
    int _givenUp = 0;
};

class WholeGame : public PlayFolder {
protected:
    WholeGame() : PlayFolder("whole") {}

    static void ExpectNoLabelProblems(const Player& player) {
        for (const auto& [label, problem] : player.LabelProblems())
            ADD_FAILURE() << label << " " << problem;
    }
};

/// How the campaign went: the levels that took more than one battle, and what the player did.
std::string Summary(const Player& player) {
    std::string text = "battles per level over one:";
    for (const auto& [level, battles] : player.Attempts())
        if (battles > 1) text += " " + std::to_string(level) + ":" + std::to_string(battles);
    return text + "; arena " + std::to_string(player.ArenaBattles()) + ", summons " +
           std::to_string(player.Summons()) + ", upgrades " + std::to_string(player.Upgrades()) +
           ", energy waits " + std::to_string(player.EnergyWaits()) + ", given up " +
           std::to_string(player.GivenUp());
}

TEST_F(WholeGame, ANewPlayerFollowsTheTutorialsAndWinsTheCampaign) {
    // The short run ends after the first levels; the full one after the last boss and five arena
    // battles, fought as soon as the arena opens, one after each campaign win.
    const int lastLevel = FullPlay() ? 49 : 6;
    const int arenaBattles = FullPlay() ? 5 : 0;
    GameSession game(DataDir());
    Player player(game);
    int arenaDueAt = 0; // the level after whose win the next arena battle is fought
    const bool finished = player.PlayUntil(
        [&](const Json&) {
            return TotalLevel(game.Record()) > lastLevel && player.ArenaBattles() >= arenaBattles;
        },
        [&] {
            const int total = TotalLevel(game.Record());
            // The arena opens with the win of 3-4, the campaign's 23rd level.
            if (player.ArenaBattles() >= arenaBattles || total <= 23 || total <= arenaDueAt) return false;
            arenaDueAt = total;
            return true;
        },
        400'000);
    EXPECT_TRUE(finished) << game.Look().dump() << "\n" << game.Log();
    const Json record = game.Record();
    EXPECT_GT(TotalLevel(record), lastLevel);
    EXPECT_EQ(player.ArenaBattles(), arenaBattles);
    if (FullPlay()) {
        // Every tutorial this road meets. Four wait for what this player never does: losing 1-7
        // (the upgrade reminder) or 3-10 (the arena suggestion), owning a troop outside the deck
        // (the first summon's own steps put it in) and opening the achievement road; their own
        // saves play them in TutorialSavesPlayTests.
        const std::vector<std::string> met{"tutorial_welcome",        "tutorial_first_level",
                                           "tutorial_summon",         "tutorial_upgrade_troops",
                                           "tutorial_afk_income",     "tutorial_summon_next",
                                           "tutorial_upgrade_next",   "tutorial_upgrade_next2",
                                           "tutorial_fusion_upgrade", "tutorial_arena"};
        const std::vector<std::string> completed = record["TutorialData"]["Completed"];
        for (const std::string& name : met)
            EXPECT_NE(std::find(completed.begin(), completed.end(), name), completed.end())
                << name << " was not completed; completed: " << record["TutorialData"]["Completed"].dump();
    }
    for (const auto& [level, battles] : player.Attempts())
        EXPECT_LE(battles, 3) << "level " << level << " took " << battles << " battles";
    ExpectNoLabelProblems(player);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
    std::cout << Summary(player) << "\n";
}

/// A player part way through the campaign at `chapter`-`level` (`total` over the whole of it),
/// past every tutorial but `left`, with troops 1 to `troops` in the deck at `upgrade`, and the
/// research, coins and tickets a player who got there by playing would have.
pd::PlayerData PartWay(std::int32_t chapter, std::int32_t level, std::int32_t total, std::int32_t troops,
                       std::int32_t upgrade, std::int32_t research,
                       const std::vector<std::string>& left = {}) {
    pd::PlayerData record = PastTheFirstRun();
    std::vector<std::string> completed;
    for (const std::string& name : EveryTutorial())
        if (std::find(left.begin(), left.end(), name) == left.end()) completed.push_back(name);
    record.TutorialData = pd::Tutorial{completed};
    record.Chapter = chapter;
    record.Level = level;
    record.TotalLevel = total;
    record.Stats->Level = total;
    record.ResearchLevel = research;
    record.Currencies->Energy = 50;
    record.Currencies->Coins = 300;
    return WithArmy(std::move(record), troops, upgrade);
}

TEST_F(WholeGame, TheArenaIsTaughtAndFoughtOnceItOpens) {
    // Just past 3-4, where the arena opens and its tutorial leads the player there.
    GameSession::PrepareSave(DataDir(),
                             PartWay(3, 5, 24, 8, 6, 4, {"tutorial_arena", "tutorial_arena_suggestion"}));
    GameSession game(DataDir());
    Player player(game);
    const bool fought = player.PlayUntil([&](const Json&) { return player.ArenaBattles() >= 1; },
                                         [] { return true; }, 20'000);
    EXPECT_TRUE(fought) << game.Look().dump() << "\n" << game.Log();
    const Json record = game.Record();
    EXPECT_GT(Currency(record, "Cups"), 0) << "an arena battle pays cups, won or lost";
    EXPECT_EQ(TotalLevel(record), 24) << "the arena does not move the campaign";
    ExpectNoLabelProblems(player);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

/// What the play driver counts: live objects, task frames and resident bytes.
struct Counts {
    std::int64_t Objects = 0;
    std::int64_t Tasks = 0;
    std::int64_t Resident = 0;
};

TEST_F(WholeGame, TheSameBattleAgainAndAgainLeavesNothingBehind) {
    // A warm-up, then the repeats, each forty seconds of battle with every button used, given up on.
    const int repeats = FullPlay() ? 5 : 2; // after the warm-up; the first repeat sets the figures
    constexpr std::int64_t MemoryTolerance = 24LL << 20;
    GameSession::PrepareSave(DataDir(), PartWay(2, 4, 13, 6, 3, 3));
    // The sanitizers hold freed memory back for a while; here only the growth that stays counts.
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    sanitizer += std::string(sanitizer.empty() ? "" : ":") + "quarantine_size_mb=0";
    GameSession game(DataDir(), GameLaunch{.Environment = {{"ASAN_OPTIONS", sanitizer}}});
    Player player(game);
    ASSERT_TRUE(game.StepUntil(HomeReady, 60)) << game.Log();
    std::vector<Counts> after;
    for (int round = 0; round <= repeats; ++round) {
        game.TapWhenReachable("battle_play");
        ASSERT_TRUE(game.StepUntil(BattleRunning, 60, 0.25)) << game.Look().dump();
        for (int turn = 0; turn < 80 && BattleRunning(player.Look()); ++turn) {
            player.Fight(player.Look());
            player.Step(0.5);
        }
        // Given up on, or (rarely) decided before that: either way back to the home screen.
        if (BattleRunning(player.Look())) {
            game.TapWhenReachable("battleHud_pause");
            game.TapWhenReachable("pause_giveUp");
        }
        ASSERT_TRUE(player.PlayUntil([](const Json&) { return true; }, [] { return false; }, 200))
            << game.Look().dump();
        player.Step(5);
        ASSERT_TRUE(player.Clean());
        const Json stats = game.Do("stats");
        after.push_back({stats["objects"], stats["tasks"], stats["residentBytes"]});
        std::cout << "round " << round << ": objects " << after.back().Objects << ", tasks "
                  << after.back().Tasks << ", resident " << (after.back().Resident >> 20) << " MiB\n";
    }
    // The warm-up's figures may still hold start-up work; from the first repeat on nothing grows.
    for (int round = 2; round <= repeats; ++round) {
        EXPECT_LE(after[round].Objects, after[1].Objects) << "round " << round;
        EXPECT_LE(after[round].Tasks, after[1].Tasks) << "round " << round;
        EXPECT_LE(after[round].Resident, after[1].Resident + MemoryTolerance) << "round " << round;
    }
    ExpectNoLabelProblems(player);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(WholeGame, TheCampaignsLastLevelWonIsOfferedAgain) {
    // The last boss beaten: no level follows, so the home screen offers the same one again, as it
    // does after a restart, and the player goes on to the menus and the arena.
    GameSession::PrepareSave(DataDir(), PartWay(5, 10, 49, 8, 10, 5));
    GameSession game(DataDir());
    Player player(game);
    const bool won = player.PlayUntil([&](const Json&) { return TotalLevel(game.Record()) > 49; },
                                      [] { return false; }, 6'000);
    std::cout << Summary(player) << "\n";
    ASSERT_TRUE(won) << game.Look().dump() << "\n" << game.Log();
    const Json record = game.Record();
    EXPECT_EQ(record["Chapter"], 5);
    EXPECT_EQ(record["Level"], 10);
    const Json look = player.Look();
    EXPECT_TRUE(std::any_of(look["labels"].begin(), look["labels"].end(), [](const Json& label) {
        return label["text"].get<std::string>().find("5-10") != std::string::npos;
    })) << look.dump();
    game.TapWhenReachable("battle_play");
    EXPECT_TRUE(game.StepUntil(BattleRunning, 60, 0.25)) << game.Look().dump();
    ExpectNoLabelProblems(player);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

} // namespace
} // namespace Game::Testing
