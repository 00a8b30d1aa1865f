// The developer panel through the play driver: opened by its toggle when the game is started to
// keep it (--debug-panel), typed into and tapped, and what it wrote still in the record after the
// game is killed and started again; without the option nothing of it can be tapped.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int TroopsInTheGame = 12;

/// Whether anything of the panel is listed at all, reachable or not.
bool ShowsAnyDebugControl(const Json& look) {
    return std::ranges::any_of(look["buttons"], [](const Json& button) {
        return button["name"].get<std::string>().starts_with("debug_");
    });
}

int OwnedOfType(const Json& record, int type) {
    return static_cast<int>(std::ranges::count_if(
        record["Units"], [type](const Json& unit) { return unit["Type"].get<int>() == type; }));
}

class DebugPanelPlay : public PlayFolder {
protected:
    DebugPanelPlay() : PlayFolder("debug") {}
    void SetUp() override {
        PlayFolder::SetUp();
        GameSession::PrepareSave(DataDir(), PastTheFirstRun());
    }

    static GameLaunch WithPanel() { return {.Arguments = {"--debug-panel"}}; }

    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }

    /// Taps the field, then types into it.
    static void TypeInto(GameSession& game, const std::string& field, const std::string& text) {
        game.TapWhenReachable(field, 5);
        game.Do("type " + text);
    }
};

TEST_F(DebugPanelPlay, SetsABalanceAndALevelAndUnlocksEveryTroopAndTheSaveKeepsThem) {
    {
        GameSession game(DataDir(), WithPanel());
        ReachHome(game);
        EXPECT_FALSE(GameSession::Button(game.Look(), "debug_coins").has_value())
            << "the panel starts closed";
        game.TapWhenReachable("debug_toggle");
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) { return GameSession::Button(look, "debug_coins").has_value(); }, 5))
            << game.Look().dump();

        TypeInto(game, "debug_coins", "4321");
        EXPECT_EQ(game.Record()["Currencies"]["Coins"], 4321);
        // Not a number: the balance stays as it was.
        game.Do("type x");
        EXPECT_EQ(game.Record()["Currencies"]["Coins"], 4321);
        TypeInto(game, "debug_gems", "5");
        game.Do("type 99999999999");
        EXPECT_EQ(game.Record()["Currencies"]["Gems"], 5) << "a number past 32 bits changes nothing";

        TypeInto(game, "debug_levelChapter", "2");
        TypeInto(game, "debug_levelLevel", "3");
        game.TapWhenReachable("debug_levelGo", 5);
        const Json moved = game.Record();
        EXPECT_EQ(moved["Chapter"], 2);
        EXPECT_EQ(moved["Level"], 3);
        EXPECT_EQ(moved["TotalLevel"], 12) << "chapter 1 has nine levels";

        ASSERT_LT(OwnedOfType(game.Record(), 2), TroopsInTheGame);
        game.TapWhenReachable("debug_unlockAllTroops", 5);
        game.Do("step 0.5");
        EXPECT_EQ(OwnedOfType(game.Record(), 2), TroopsInTheGame);

        game.TapWhenReachable("debug_close");
        EXPECT_FALSE(GameSession::Button(game.Look(), "debug_coins").has_value());
        EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
        // Killed, not closed: only the panel's own save can have kept what it wrote.
        game.Kill();
    }
    GameSession again(DataDir());
    ReachHome(again);
    const Json record = again.Record();
    EXPECT_EQ(record["Currencies"]["Coins"], 4321);
    EXPECT_EQ(record["Currencies"]["Gems"], 5);
    EXPECT_EQ(record["Chapter"], 2);
    EXPECT_EQ(record["Level"], 3);
    EXPECT_EQ(record["TotalLevel"], 12);
    EXPECT_EQ(OwnedOfType(record, 2), TroopsInTheGame);
    EXPECT_EQ(again.Quit(), 0);
}

TEST_F(DebugPanelPlay, WithoutTheOptionNothingOfThePanelCanBeTapped) {
    GameSession game(DataDir());
    ReachHome(game);
    const Json look = game.Look();
    EXPECT_FALSE(ShowsAnyDebugControl(look)) << look["buttons"].dump();
    const Json tap = game.Send("tap debug_toggle");
    EXPECT_FALSE(tap["ok"].get<bool>());
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace
} // namespace Game::Testing
