// The tutorials met off the new player's straight road, each from a prepared save and played by
// taps alone; and every tutorial left at each of its steps by closing the game, after which the
// next start must still be a game that can go on.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

bool AtRest(const Json& look) { return HomeReady(look) && GameSession::TutorialText(look).empty(); }
bool BattleRunning(const Json& look) { return GameSession::Button(look, "battleHud_pause").has_value(); }

bool Completed(const Json& record, const std::string& tutorial) {
    if (!record.is_object() || !record["TutorialData"].is_object()) return false; // not loaded yet
    const auto names = record["TutorialData"]["Completed"].get<std::vector<std::string>>();
    return std::ranges::find(names, tutorial) != names.end();
}

pd::UnitData Unit(pd::UnitType type, std::int32_t id, std::int32_t upgrade) {
    return {.Id = id, .Type = type, .Upgrade = upgrade, .UnlockedState = pd::UnitUnlockedState::Seen};
}

/// A player at `chapter`-`level` with troops 1 to `troops` in the deck at `upgrade`, who has
/// completed every tutorial but `open`.
pd::PlayerData Commander(std::int32_t chapter, std::int32_t level, std::int32_t totalLevel,
                         std::int32_t upgrade, const std::vector<std::string>& open,
                         std::int32_t troops = 3) {
    pd::PlayerData record = PastTheFirstRun();
    std::vector<std::string> completed;
    for (const std::string& name : EveryTutorial())
        if (std::ranges::find(open, name) == open.end()) completed.push_back(name);
    record.TutorialData->Completed = completed;
    record.Chapter = chapter;
    record.Level = level;
    record.TotalLevel = totalLevel;
    record.Stats->Level = totalLevel;
    record.Currencies->Energy = 200;
    record.Currencies->Coins = 20000;
    std::vector<pd::UnitData> units{Unit(pd::UnitType::Building, 1, upgrade),
                                    Unit(pd::UnitType::General, 1, upgrade)};
    pd::Deck& deck = record.DeckData->Decks->front();
    for (std::int32_t id = 1; id <= troops; ++id) {
        units.push_back(Unit(pd::UnitType::Troop, id, upgrade));
        (*deck.Units)[static_cast<std::size_t>(id - 1)] = units.back();
    }
    deck.General = units[1];
    record.Units = units;
    return record;
}

/// Gives the battle up from its pause screen: a lost battle.
void GiveUp(GameSession& game) {
    game.TapWhenReachable("battle_play");
    ASSERT_TRUE(game.StepUntil(BattleRunning, StartSeconds, 0.25)) << game.Look().dump();
    game.Do("tap battleHud_pause");
    game.TapWhenReachable("pause_giveUp");
}

/// Opens the achievement road from the base.
void OpenTheRoad(GameSession& game) {
    game.TapWhenReachable("footer_base");
    game.TapWhenReachable("base_achievementRoad");
}

/// Types a name into the name popup and accepts it.
void GiveAName(GameSession& game, const std::string& name) {
    game.TapWhenReachable("nameChange_type");
    game.TapWhenReachable("nameChange_input");
    game.Do("type " + name);
    game.Do("tap nameChange_accept");
}

class TutorialSaves : public PlayFolder {
protected:
    TutorialSaves() : PlayFolder("tutorial") {}

    /// Follows what the tutorials ask until `tutorial` is completed; answers what they said.
    static std::vector<std::string> FollowUntilCompleted(GameSession& game, const std::string& tutorial) {
        return game.PlayAlong([&](const Json&) { return Completed(game.Record(), tutorial); }, 3000);
    }
};

bool Said(const std::vector<std::string>& said, const std::string& text) {
    return std::ranges::find(said, text) != said.end();
}

TEST_F(TutorialSaves, TheNewTroopIsPutIntoTheDeckWhenTheFirstSummonLeftItOut) {
    pd::PlayerData record = Commander(1, 2, 2, 1, {"tutorial_use_new_troop"}, 1);
    record.Units->push_back(Unit(pd::UnitType::Troop, 2, 1));
    GameSession::PrepareSave(DataDir(), record);
    GameSession game(DataDir());
    const std::vector<std::string> said = FollowUntilCompleted(game, "tutorial_use_new_troop");
    EXPECT_TRUE(Said(said, "Tap the Shield Bearer.")) << ::testing::PrintToString(said);
    EXPECT_TRUE(Said(said, "Now put him in your deck."));
    const Json deck = game.Record()["DeckData"]["Decks"][0]["Units"];
    EXPECT_EQ(deck[1]["Id"], 2) << deck.dump();
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(TutorialSaves, TheAchievementRoadIsExplainedTheFirstTimeItOpens) {
    pd::PlayerData record = Commander(3, 6, 25, 5, {"tutorial_achievement_road"});
    record.Currencies->Cups = 120;
    GameSession::PrepareSave(DataDir(), record);
    GameSession game(DataDir());
    ASSERT_TRUE(game.StepUntil(AtRest, StartSeconds)) << game.Look().dump();
    OpenTheRoad(game);
    const std::vector<std::string> said = FollowUntilCompleted(game, "tutorial_achievement_road");
    EXPECT_TRUE(Said(said, "Every cup you win moves you along the achievement road."));
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "AchievementRoad"));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(TutorialSaves, WinningTheTwentiethLevelLeadsToTheFirstResearch) {
    GameSession::PrepareSave(DataDir(), Commander(3, 1, 20, 12, {"tutorial_fusion_upgrade"}));
    GameSession game(DataDir());
    const std::vector<std::string> said = FollowUntilCompleted(game, "tutorial_fusion_upgrade");
    EXPECT_TRUE(Said(said, "Tap the research house.")) << ::testing::PrintToString(said);
    const Json record = game.Record();
    EXPECT_EQ(record["TotalLevel"], 21);
    EXPECT_EQ(record["ResearchLevel"], 2) << "the tutorial's tap bought one research";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(TutorialSaves, LosingTheSeventhLevelRemindsOfTheUpgrades) {
    GameSession::PrepareSave(DataDir(), Commander(1, 7, 7, 1, {"tutorial_upgrade_reminder"}));
    GameSession game(DataDir());
    ASSERT_TRUE(game.StepUntil(AtRest, StartSeconds)) << game.Look().dump();
    GiveUp(game);
    const std::vector<std::string> said = FollowUntilCompleted(game, "tutorial_upgrade_reminder");
    EXPECT_TRUE(Said(said, "Tap Upgrade on a troop whenever its coins are there."))
        << ::testing::PrintToString(said);
    EXPECT_EQ(game.Record()["TotalLevel"], 7) << "the lost level is still to win";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

// The suggestion's arena button opens the arena's own tutorial, which asks for a name and then
// starts the arena battle itself.
TEST_F(TutorialSaves, LosingTheThirdBossSuggestsTheArenaWhichAsksForANameAndFights) {
    GameSession::PrepareSave(DataDir(),
                             Commander(3, 10, 29, 1, {"tutorial_arena_suggestion", "tutorial_arena"}));
    GameSession game(DataDir());
    ASSERT_TRUE(game.StepUntil(AtRest, StartSeconds)) << game.Look().dump();
    GiveUp(game);
    std::vector<std::string> said =
        game.PlayAlong([](const Json& look) { return GameSession::IsOpen(look, "NameChange"); }, 1000);
    EXPECT_TRUE(Said(said, "Let's win some cups in the arena, then come back stronger."))
        << ::testing::PrintToString(said);
    EXPECT_TRUE(Completed(game.Record(), "tutorial_arena_suggestion"));
    EXPECT_FALSE(BattleRunning(game.Look())) << "the arena waits for the name";
    GiveAName(game, "Tilly's Own");
    ASSERT_TRUE(game.StepUntil(BattleRunning, StartSeconds, 0.25)) << game.Look().dump();
    const Json record = game.Record();
    EXPECT_TRUE(Completed(record, "tutorial_arena"));
    EXPECT_EQ(record["Identity"]["Name"], "Tilly's Own");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

// ---- Closing the game at every step ----

/// A tutorial as a test meets it: the save it starts from and what the player does to start it.
struct Road {
    const char* Name;
    const char* Tutorial;
    std::function<pd::PlayerData()> Save;
    std::function<void(GameSession&)> Start;
    friend void PrintTo(const Road& road, std::ostream* out) { *out << road.Name; }
};

void Nothing(GameSession& /*game*/) {}
void PlayTheLevel(GameSession& game) { game.TapWhenReachable("battle_play"); }

std::vector<Road> Roads() {
    return {
        {"Welcome", "tutorial_welcome",
         [] {
             return Commander(1, 1, 1, 1, {"tutorial_welcome", "tutorial_first_level"}, 1);
         },
         Nothing},
        {"FirstLevel", "tutorial_first_level",
         [] { return Commander(1, 1, 1, 1, {"tutorial_first_level"}, 1); }, PlayTheLevel},
        {"Summon", "tutorial_summon",
         [] {
             pd::PlayerData record = Commander(1, 2, 2, 1, {"tutorial_summon", "tutorial_use_new_troop"}, 1);
             record.Currencies->SummonRegular = 10;
             return record;
         },
         Nothing},
        {"UpgradeTroops", "tutorial_upgrade_troops",
         [] { return Commander(1, 3, 3, 1, {"tutorial_upgrade_troops"}, 2); }, Nothing},
        {"AfkIncomeAndTheSecondSummon", "tutorial_upgrade_next",
         [] {
             pd::PlayerData record = Commander(
                 1, 3, 3, 8, {"tutorial_afk_income", "tutorial_summon_next", "tutorial_upgrade_next"}, 2);
             record.Currencies->SummonRegular = 10;
             return record;
         },
         Nothing},
        {"UpgradeNext2", "tutorial_upgrade_next2",
         [] { return Commander(1, 4, 4, 8, {"tutorial_upgrade_next2"}); }, Nothing},
        {"UpgradeReminder", "tutorial_upgrade_reminder",
         [] { return Commander(1, 7, 7, 1, {"tutorial_upgrade_reminder"}); }, GiveUp},
        {"UseNewTroop", "tutorial_use_new_troop",
         [] {
             pd::PlayerData record = Commander(1, 2, 2, 1, {"tutorial_use_new_troop"}, 1);
             record.Units->push_back(Unit(pd::UnitType::Troop, 2, 1));
             return record;
         },
         Nothing},
        {"FusionUpgrade", "tutorial_fusion_upgrade",
         [] { return Commander(3, 1, 20, 12, {"tutorial_fusion_upgrade"}); }, Nothing},
        {"ArenaSuggestionAndArena", "tutorial_arena",
         [] {
             return Commander(3, 10, 29, 1, {"tutorial_arena_suggestion", "tutorial_arena"});
         },
         GiveUp},
        {"AchievementRoad", "tutorial_achievement_road",
         [] { return Commander(3, 6, 25, 5, {"tutorial_achievement_road"}); }, OpenTheRoad},
    };
}

class EveryStep : public TutorialSaves, public ::testing::WithParamInterface<Road> {};

// Closing the game at each shown step of a tutorial, then starting again: the next start always
// reaches something the player can use, and from there the game can be played on to the map.
TEST_P(EveryStep, ClosingAtAnyStepLeavesAGameThatCanGoOn) {
    const Road& road = GetParam();
    for (std::size_t step = 1;; ++step) {
        SCOPED_TRACE("closed at shown step " + std::to_string(step));
        fs::remove_all(DataDir());
        GameSession::PrepareSave(DataDir(), road.Save());
        bool finished = false;
        {
            GameSession game(DataDir());
            ASSERT_TRUE(game.StepUntil(
                [](const Json& look) { return HomeReady(look) || !GameSession::TutorialText(look).empty(); },
                StartSeconds))
                << game.Look().dump();
            road.Start(game);
            // Plays on until the step'th text of a tutorial is on screen, or until the tutorials
            // that came are over and the player is back on the map.
            std::size_t seen = 0;
            std::string last;
            (void)game.PlayAlong(
                [&](const Json& look) {
                    const std::string text = GameSession::TutorialText(look);
                    if (!text.empty() && text != last) {
                        last = text;
                        ++seen;
                    }
                    finished = seen > 0 && AtRest(look);
                    return seen >= step || finished;
                },
                3000);
            if (finished) break;
            EXPECT_EQ(game.Quit(), 0);
            EXPECT_EQ(game.Faults(), std::vector<std::string>{});
        }
        GameSession again(DataDir());
        // Played on until the map's play button can be pressed again.
        (void)again.PlayAlong(HomeReady, 3000);
        EXPECT_EQ(again.Quit(), 0);
        EXPECT_EQ(again.Faults(), std::vector<std::string>{});
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, EveryStep, ::testing::ValuesIn(Roads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.Name; });

} // namespace
} // namespace Game::Testing
