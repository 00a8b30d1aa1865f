// The base screen played by taps alone, through the play driver, from prepared saves: the locks of
// the buildings, research bought and refused, tiers claimed on the achievement road, the general
// and the base upgraded from their buildings, and that the record keeps it all over a restart.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// The unit types as the record writes them.
constexpr int BuildingType = 1;
constexpr int GeneralType = 3;

/// A player past every tutorial at campaign level `totalLevel`, with `coins` coins and `cups` cups.
pd::PlayerData Player(std::int32_t totalLevel, std::int64_t coins, std::int64_t cups = 0) {
    // Whatever is not set below keeps its new-player value. The tests count on that: research
    // starts at level 1, and the general and the base at upgrade 1.
    pd::PlayerData record = pd::NewPlayerRecord();
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    record.TutorialData->Completed = EveryTutorial();
    // Chapter and Level stay at 2-1 whatever totalLevel is, so the two need not agree: Player(1,
    // 5000) has TotalLevel 1 beside chapter 2.
    record.Chapter = 2;
    record.Level = 1;
    record.TotalLevel = totalLevel;
    record.Currencies->Coins = coins;
    record.Currencies->Cups = cups;
    return record;
}

bool Has(const Json& look, const std::string& name) { return GameSession::Button(look, name).has_value(); }
// Compares the whole text of a label, so "Level 10" does not pass for "Level 1", nor "1000" for
// "100".
bool HasLabel(const Json& look, const std::string& text) {
    for (const Json& label : look["labels"])
        if (label["text"] == text) return true;
    return false;
}
bool IsOpen(const Json& look, const std::string& window) { return GameSession::IsOpen(look, window); }

std::int64_t Currency(const Json& record, const char* name) { return record["Currencies"][name]; }
// Type and id are matched together because ids repeat between types: the general and the base both
// have id 1. A unit missing from the record gives -1, which fails the tests' checks for 1 or 2
// instead of passing as a level.
int Upgrade(const Json& record, int type, int id) {
    for (const Json& unit : record["Units"])
        if (unit["Type"] == type && unit["Id"] == id) return unit["Upgrade"];
    return -1;
}
// Keeps the order of the record, so a comparison with {1, 2} also checks that the tiers were
// written in the order they were claimed.
std::vector<int> ClaimedTiers(const Json& record) {
    return record["AchievementData"]["ClaimedTiers"].get<std::vector<int>>();
}

class BasePlay : public PlayFolder {
protected:
    BasePlay() : PlayFolder("base") {}

    /// Starts on the data folder (prepared with `record` when given) and opens the base.
    std::unique_ptr<GameSession> OpenBase(const pd::PlayerData* record = nullptr) {
        // The save has to be in the folder before the session starts on it. With no record the
        // folder stays as the last session left it, and the restart tests read back what was kept
        // that way.
        if (record) GameSession::PrepareSave(DataDir(), *record);
        auto game = std::make_unique<GameSession>(DataDir());
        // EXPECT rather than ASSERT, since ASSERT can only return from a void function. After a
        // failure here the steps below still run, so the first message is the one to read.
        EXPECT_TRUE(game->StepUntil([](const Json& look) { return Has(look, "footer_base"); }, StartSeconds))
            << game->Log();
        game->TapWhenReachable("footer_base");
        EXPECT_TRUE(game->StepUntil([](const Json& look) { return Has(look, "base_heroTower"); }, 10, 0.1))
            << game->Look().dump();
        return game;
    }
    /// Taps a button that must be reachable now, then lets the screen settle.
    static void Tap(GameSession& game, const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and may report further failures that follow from this one.
        ASSERT_TRUE(Has(game.Look(), name)) << name << " is not reachable: " << game.Look().dump();
        game.Do("tap " + name);
        game.Do("step 0.6");
    }
    /// Taps the building and waits for its window.
    static void OpenFrom(GameSession& game, const std::string& building, const std::string& window) {
        Tap(game, building);
        // The window only has to be open, not newly opened: a window of the same name left from
        // another building would satisfy this at once, so close it first.
        ASSERT_TRUE(game.StepUntil([&](const Json& look) { return IsOpen(look, window); }, 10, 0.1))
            << building << " did not open " << window << ": " << game.Look().dump();
        game.Do("step 0.6");
    }
};

TEST_F(BasePlay, LockedBuildingsShowTheLevelThatOpensThemAndOpenNothing) {
    const pd::PlayerData record = Player(1, 5000);
    auto game = OpenBase(&record);
    const Json look = game->Look();
    EXPECT_TRUE(HasLabel(look, "Level 2")) << look.dump();
    EXPECT_TRUE(HasLabel(look, "Level 3-1"));
    // Tap insists that the button is reachable, so a locked building must still take the tap; what
    // is checked is that the tap leads nowhere.
    for (const char* building : {"base_summonPortal", "base_garage", "base_researchHouse"})
        Tap(*game, building);
    // Gives a window time to appear, so that finding none below does not merely mean looking too
    // early.
    game->Do("step 1");
    for (const char* window : {"UnitSummon", "UnitInfo", "ResearchInfo"})
        EXPECT_FALSE(IsOpen(game->Look(), window)) << window;
    // The road opens from the first level on.
    OpenFrom(*game, "base_achievementRoad", "AchievementRoad");
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(BasePlay, ResearchIsBoughtRefusedWhenShortAndKeptOverARestart) {
    const pd::PlayerData record = Player(25, 1000);
    {
        auto game = OpenBase(&record);
        OpenFrom(*game, "base_researchHouse", "ResearchInfo");
        EXPECT_TRUE(HasLabel(game->Look(), "Level 1"));
        EXPECT_TRUE(HasLabel(game->Look(), "1000"));
        Tap(*game, "research_upgrade");
        Json now = game->Record();
        EXPECT_EQ(now["ResearchLevel"], 2);
        // Level 2 costs 300, so 1000 - 300 leaves 700; the record and the screen must both show
        // it.
        EXPECT_EQ(Currency(now, "Coins"), 700);
        EXPECT_TRUE(HasLabel(game->Look(), "Level 2"));
        EXPECT_TRUE(HasLabel(game->Look(), "700"));
        // Level 3 costs 450: 700 - 450 leaves 250.
        Tap(*game, "research_upgrade");
        // Level 4 costs 700, more than the 250 left: nothing changes.
        Tap(*game, "research_upgrade");
        now = game->Record();
        EXPECT_EQ(now["ResearchLevel"], 3);
        EXPECT_EQ(Currency(now, "Coins"), 250);
        EXPECT_TRUE(HasLabel(game->Look(), "Level 3"));
        Tap(*game, "research_close");
        EXPECT_FALSE(IsOpen(game->Look(), "ResearchInfo"));
        EXPECT_EQ(game->Quit(), 0);
    }
    // The block above has ended the first session, and no record is passed here, so level 3 and
    // the 250 coins can only come from what that session saved.
    auto again = OpenBase();
    const Json kept = again->Record();
    EXPECT_EQ(kept["ResearchLevel"], 3);
    EXPECT_EQ(Currency(kept, "Coins"), 250);
    EXPECT_EQ(again->Quit(), 0);
}

TEST_F(BasePlay, ABalancePastThirtyTwoBitsBuysResearchAndTheTopLevelOffersNoMore) {
    // 2^32 + 100 coins: cut to 32 bits it would be 100, too few for the 300 of level 2.
    const pd::PlayerData rich = Player(25, 4'294'967'396);
    {
        auto game = OpenBase(&rich);
        OpenFrom(*game, "base_researchHouse", "ResearchInfo");
        Tap(*game, "research_upgrade");
        const Json now = game->Record();
        EXPECT_EQ(now["ResearchLevel"], 2);
        // 4294967396 - 300. The result is below 2^32 but still past the signed 32-bit limit of
        // 2147483647, so a signed cut would show here too.
        EXPECT_EQ(Currency(now, "Coins"), 4'294'967'096);
        EXPECT_TRUE(HasLabel(game->Look(), "4294967096"));
        EXPECT_EQ(game->Quit(), 0);
    }
    pd::PlayerData top = Player(25, 999'999'999);
    top.ResearchLevel = 10;
    // Clears out the first player's data before the second save is prepared. This must wait until
    // the first session is gone, as it runs on the same folder.
    fs::remove_all(DataDir());
    auto game = OpenBase(&top);
    OpenFrom(*game, "base_researchHouse", "ResearchInfo");
    const Json look = game->Look();
    EXPECT_TRUE(HasLabel(look, "Level 10")) << look.dump();
    EXPECT_FALSE(Has(look, "research_upgrade")) << "the top level offers no upgrade";
    for (const Json& label : look["labels"])
        EXPECT_TRUE(label["fits"].get<bool>()) << label.dump();
    // With this many coins left untouched, the missing upgrade button cannot be put down to the
    // price.
    EXPECT_EQ(Currency(game->Record(), "Coins"), 999'999'999);
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(BasePlay, TiersAreClaimedOnTheRoadOnceEachAndKeptOverARestart) {
    // 100 cups reach the tiers of 30, 40, 50, 60, 70 and 90 cups, not the one of 110.
    const pd::PlayerData record = Player(5, 0, 100);
    {
        auto game = OpenBase(&record);
        OpenFrom(*game, "base_achievementRoad", "AchievementRoad");
        EXPECT_TRUE(HasLabel(game->Look(), "100"));
        // The six tiers that 100 cups reach are numbered 1 to 6, so claim 7 belongs to the tier of
        // 110.
        EXPECT_FALSE(Has(game->Look(), "achievementRoad_claim_7"));
        Tap(*game, "achievementRoad_claim_1");
        ASSERT_TRUE(game->StepUntil([](const Json& look) { return IsOpen(look, "RewardWindow"); }, 5, 0.1));
        // Read before the reward window is answered: the tier and its coins are already in the
        // record when the window opens. The player began with 0 coins, so the 100 are all from
        // tier 1.
        Json now = game->Record();
        EXPECT_EQ(ClaimedTiers(now), std::vector<int>{1});
        EXPECT_EQ(Currency(now, "Coins"), 100);
        EXPECT_EQ(now["AchievementData"]["LastSeenProgress"], 100);
        game->Do("step 0.6");
        Tap(*game, "rewardWindow_claim");
        EXPECT_FALSE(IsOpen(game->Look(), "RewardWindow"));
        EXPECT_FALSE(Has(game->Look(), "achievementRoad_claim_1")) << "a claimed tier offers no claim";
        Tap(*game, "achievementRoad_claim_2");
        game->Do("step 0.6");
        Tap(*game, "rewardWindow_claim");
        now = game->Record();
        EXPECT_EQ(ClaimedTiers(now), (std::vector<int>{1, 2}));
        EXPECT_EQ(Currency(now, "Gems"), 14);
        Tap(*game, "achievementRoad_close");
        EXPECT_FALSE(IsOpen(game->Look(), "AchievementRoad"));
        EXPECT_EQ(game->Quit(), 0);
    }
    auto again = OpenBase();
    const Json kept = again->Record();
    EXPECT_EQ(ClaimedTiers(kept), (std::vector<int>{1, 2}));
    // Still 100: the second tier added no coins, and the restart did not pay the first one again.
    EXPECT_EQ(Currency(kept, "Coins"), 100);
    EXPECT_EQ(Currency(kept, "Gems"), 14);
    OpenFrom(*again, "base_achievementRoad", "AchievementRoad");
    EXPECT_FALSE(Has(again->Look(), "achievementRoad_claim_1"));
    // Tier 3 asks for 50 cups, which the 100 still reach, so an unclaimed tier stays on offer
    // after the restart.
    EXPECT_TRUE(Has(again->Look(), "achievementRoad_claim_3"));
    EXPECT_EQ(again->Quit(), 0);
}

TEST_F(BasePlay, TheGeneralAndTheBaseAreUpgradedFromTheirBuildingsAndKeptOverARestart) {
    const pd::PlayerData record = Player(25, 123'456'789);
    // Declared outside the block to carry the balance over to the second session; the test
    // compares the two and needs no upgrade price of its own.
    std::int64_t coins = 0;
    {
        auto game = OpenBase(&record);
        OpenFrom(*game, "base_heroTower", "UnitInfo");
        Tap(*game, "unitInfo_upgrade");
        Json now = game->Record();
        EXPECT_EQ(Upgrade(now, GeneralType, 1), 2);
        EXPECT_LT(Currency(now, "Coins"), 123'456'789);
        Tap(*game, "unitInfo_close");
        // Both buildings open UnitInfo, so the general's window must be gone before the garage is
        // tapped, or OpenFrom would take the old window for the new one.
        game->Do("step 0.6");
        OpenFrom(*game, "base_garage", "UnitInfo");
        Tap(*game, "unitInfo_upgrade");
        now = game->Record();
        EXPECT_EQ(Upgrade(now, BuildingType, 1), 2);
        coins = Currency(now, "Coins");
        EXPECT_EQ(game->Quit(), 0);
    }
    auto again = OpenBase();
    const Json kept = again->Record();
    EXPECT_EQ(Upgrade(kept, GeneralType, 1), 2);
    EXPECT_EQ(Upgrade(kept, BuildingType, 1), 2);
    EXPECT_EQ(Currency(kept, "Coins"), coins);
    EXPECT_EQ(again->Quit(), 0);
}

TEST_F(BasePlay, TooFewCoinsLeaveTheGeneralAndTheBaseAsTheyWere) {
    const pd::PlayerData record = Player(25, 0);
    auto game = OpenBase(&record);
    OpenFrom(*game, "base_heroTower", "UnitInfo");
    // Either answer to a lack of coins is accepted, a button that is not offered or one that does
    // nothing; the record has to stay the same in both cases.
    if (Has(game->Look(), "unitInfo_upgrade")) Tap(*game, "unitInfo_upgrade");
    const Json now = game->Record();
    EXPECT_EQ(Upgrade(now, GeneralType, 1), 1);
    EXPECT_EQ(Upgrade(now, BuildingType, 1), 1);
    // An exact 0 also rules out a purchase that drives the balance below zero.
    EXPECT_EQ(Currency(now, "Coins"), 0);
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Game::Testing
