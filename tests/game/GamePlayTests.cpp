// The game played by taps alone, through the play driver, from a first start or a prepared save:
// what a player does on the main road, and that nothing of it is lost on a restart.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// Game seconds a start may take to reach the home screen, a battle to be decided.
constexpr double BattleSeconds = 480;

bool BattleRunning(const Json& look) { return GameSession::Button(look, "battleHud_pause").has_value(); }
bool OutcomeShown(const Json& look) { return GameSession::Button(look, "outcome_close").has_value(); }

/// Every troop button of the battle HUD that can be pressed now.
std::vector<std::string> TroopButtons(const Json& look) {
    std::vector<std::string> names;
    for (const Json& button : look["buttons"]) {
        const std::string name = button["name"];
        if (name.starts_with("battleHud_troop") && button["reachable"].get<bool>()) names.push_back(name);
    }
    return names;
}

class GamePlay : public PlayFolder {
protected:
    GamePlay() : PlayFolder("game") {}

    /// A record that has seen every tutorial, so that only the battle stands between taps.
    static pd::PlayerData Veteran() { return PastTheFirstRun(); }

    /// A seasoned player at `chapter`-`level`: troops 1 to 3 in the deck, everything at `upgrade`.
    static pd::PlayerData Seasoned(std::int32_t chapter, std::int32_t level, std::int32_t totalLevel,
                                   std::int32_t upgrade) {
        pd::PlayerData record = Veteran();
        record.Chapter = chapter;
        record.Level = level;
        record.TotalLevel = totalLevel;
        record.Stats->Level = totalLevel;
        record.Currencies->Energy = 200;
        return WithArmy(std::move(record), 3, upgrade);
    }

    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.PassFirstRun(StartSeconds)) << game.Look().dump() << "\n" << game.Log();
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }

    /// From the home screen into a running campaign battle.
    static void StartBattle(GameSession& game, const std::string& button = "battle_play") {
        game.TapWhenReachable(button);
        ASSERT_TRUE(game.StepUntil(BattleRunning, 60, 0.25)) << game.Look().dump() << "\n" << game.Log();
    }

    /// Presses every troop button it can and the base upgrade now and then, until the outcome shows.
    static void FightToTheEnd(GameSession& game, bool press) {
        for (double waited = 0; waited < BattleSeconds; waited += 0.5) {
            const Json look = game.Look();
            if (OutcomeShown(look)) return;
            // Each tap runs frames, so the battle may end between two of them: a tap that finds
            // its button gone is no failure here.
            if (press) {
                for (const std::string& troop : TroopButtons(look))
                    (void)game.Send("tap " + troop);
                if (GameSession::Button(look, "battleHud_general")) (void)game.Send("tap battleHud_general");
            }
            game.Do("step 0.5");
        }
        FAIL() << "no outcome after " << BattleSeconds << " s: " << game.Look().dump();
    }

    /// Continues from the outcome to the home screen, closing the popups that come on the way;
    /// answers the names of the windows that were shown.
    static std::vector<std::string> BackHome(GameSession& game) {
        std::vector<std::string> shown;
        game.TapWhenReachable("outcome_close");
        for (double waited = 0; waited < 60; waited += 0.25) {
            const Json look = game.Look();
            if (HomeReady(look)) return shown;
            for (const char* window : {"UnitUnlocked", "ChapterCompleted", "PvpBonus"})
                if (GameSession::IsOpen(look, window) &&
                    std::find(shown.begin(), shown.end(), window) == shown.end())
                    shown.emplace_back(window);
            for (const char* close : {"unitUnlocked_close", "chapterCompleted_close", "pvpBonus_close"})
                if (GameSession::Button(look, close)) {
                    game.Do(std::string("tap ") + close);
                    break;
                }
            game.Do("step 0.25");
        }
        ADD_FAILURE() << "the home screen did not come back: " << game.Look().dump();
        return shown;
    }
};

TEST_F(GamePlay, WinsTheFirstLevelAndFindsItAllAgainAfterARestart) {
    std::int64_t coinsAfter = 0;
    GameSession::PrepareSave(DataDir(), Veteran());
    {
        GameSession game(DataDir());
        ReachHome(game);
        const Json before = game.Record();
        ASSERT_EQ(before["Level"], 1);
        StartBattle(game);
        FightToTheEnd(game, true);
        BackHome(game);
        const Json after = game.Record();
        EXPECT_EQ(after["Chapter"], 1);
        EXPECT_EQ(after["Level"], 2) << "the pin moves on";
        coinsAfter = after["Currencies"]["Coins"];
        EXPECT_GT(coinsAfter, before["Currencies"]["Coins"].get<std::int64_t>()) << "the win pays";
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_EQ(game.Faults(), std::vector<std::string>{});
    }
    GameSession again(DataDir());
    ReachHome(again);
    const Json kept = again.Record();
    EXPECT_EQ(kept["Level"], 2);
    EXPECT_EQ(kept["Currencies"]["Coins"], coinsAfter);
    EXPECT_EQ(again.Quit(), 0);
    EXPECT_EQ(again.Faults(), std::vector<std::string>{});
}

TEST_F(GamePlay, APlayerWhoSendsNobodyLosesAndStaysOnTheLevel) {
    GameSession::PrepareSave(DataDir(), Veteran());
    GameSession game(DataDir());
    ReachHome(game);
    StartBattle(game);
    FightToTheEnd(game, false);
    BackHome(game);
    EXPECT_EQ(game.Record()["Level"], 1);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(GamePlay, PausingResumingGoingAwayAndGivingUp) {
    GameSession::PrepareSave(DataDir(), Veteran());
    GameSession game(DataDir());
    ReachHome(game);
    const std::int64_t energy = game.Record()["Currencies"]["Energy"];
    StartBattle(game);
    EXPECT_LT(game.Record()["Currencies"]["Energy"].get<std::int64_t>(), energy) << "a battle costs energy";

    game.Do("tap battleHud_pause");
    game.TapWhenReachable("pause_resume");
    ASSERT_TRUE(game.StepUntil(BattleRunning, 5, 0.1));

    // Going away pauses the battle and leaves its pause screen up for the player's return.
    game.Do("background");
    game.Do("away 120");
    game.Do("foreground");
    game.Do("step 1");
    game.TapWhenReachable("pause_giveUp");
    ASSERT_TRUE(game.StepUntil(HomeReady, 60)) << game.Look().dump();
    EXPECT_EQ(game.Record()["Level"], 1);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(GamePlay, WinningAChaptersBossOpensTheNextChapter) {
    GameSession::PrepareSave(DataDir(), Seasoned(1, 9, 9, 12));
    GameSession game(DataDir());
    ReachHome(game);
    StartBattle(game);
    FightToTheEnd(game, true);
    const std::vector<std::string> shown = BackHome(game);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ChapterCompleted"), shown.end())
        << ::testing::PrintToString(shown);
    const Json record = game.Record();
    EXPECT_EQ(record["Chapter"], 2);
    EXPECT_EQ(record["Level"], 1);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

TEST_F(GamePlay, AnArenaBattleIsFoughtAndPaysCups) {
    GameSession::PrepareSave(DataDir(), Seasoned(3, 6, 25, 12));
    GameSession game(DataDir());
    ReachHome(game);
    const std::int64_t energy = game.Record()["Currencies"]["Energy"];
    StartBattle(game, "battle_arena");
    EXPECT_EQ(game.Record()["Currencies"]["Energy"], energy) << "the arena costs no energy";
    FightToTheEnd(game, true);
    const std::vector<std::string> shown = BackHome(game);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "PvpBonus"), shown.end())
        << "the first arena battle's bonus";
    const Json record = game.Record();
    EXPECT_GT(record["Currencies"]["Cups"].get<std::int64_t>(), 0);
    EXPECT_TRUE(record["Stats"]["FirstPvpBonus"].get<bool>());
    EXPECT_EQ(record["Chapter"], 3) << "the arena does not move the campaign";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{});
}

} // namespace
} // namespace Game::Testing
