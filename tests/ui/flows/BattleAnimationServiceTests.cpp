// The post-battle flow: the way back to the menu and its order, the fly-ins and the numbers they
// release, the post-battle tutorials, and what a failing step still lets go of.
#include "FlowTesting.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::Battle::WarfrayType;
using Game::Battle::Hud::WarfrayClose;

class CloseFlow : public FlowTest {
protected:
    // SetUp calls this on the finished object, not from a constructor, so the override takes
    // effect. A tutorial that a test here expects to start belongs in this list.
    Tables Rows() override {
        std::vector<Game::Configs::Tutorial::TutorialConfig> scripts;
        for (std::string_view name :
             {Tutorials::FirstLevel, Tutorials::Summon, Tutorials::AfkIncome, Tutorials::UpgradeNext2,
              Tutorials::FusionUpgrade, Tutorials::ArenaSuggestion})
            scripts.push_back(Script(std::string(name), 3));
        return std::move(Tables().Set<Game::Config::TutorialConfigTable>(std::move(scripts)));
    }
    /// A battle that the curtain and the HUD are up for, as the battle flow leaves it.
    void InBattle() {
        // CreateGame makes the fake runner hold a battle until ExitGame drops it. Its own entry is
        // then cleared, so that Calls afterwards contains only what the flow under test asked of
        // the runner.
        curtain->Owner().SetActive(false);
        S().runner.CreateGame(std::make_shared<Game::Battle::StartGameCommand>());
        S().runner.Calls.clear();
    }
    /// The calls on the screens and the runner, merged in order with the top bar's numbers.
    static WarfrayClose Won(WarfrayType type = WarfrayType::Regular) {
        // With these values a Regular win has to end in "MoveToNextLevelSequence 1-3", the chapter
        // and level given here. An Arena win with the same location must not move the pin.
        return {.Outcome = BattleOutcome::Win, .LocationId = {1, 3}, .NextChapter = false, .Type = type};
    }
};

TEST_F(CloseFlow, LeavesTheBattleThenFliesEachChangedNumberInTwoSecondsApart) {
    InBattle();
    // The battle paid coins and cups; the top bar still shows what it showed before.
    S().topBar.FreezeDisplayValue(CurrencyType::Coins, true);
    // The freeze has to come before the deposits: the top bar keeps the number it showed at that
    // moment, here 0. Depositing first would leave shown and real numbers equal, and nothing would
    // fly in.
    S().topBar.FreezeDisplayValue(CurrencyType::Cups, true);
    // Cups are paid before coins, yet coins are expected to fly first. The order comes from the
    // top bar's list of changed currencies, not from the deposits.
    S().wallet.TryDeposit(PlayerCurrency::Cups(30),
                          Game::Currency::CurrencyOperationContext::SPOutcome(BattleOutcome::Win));
    S().wallet.TryDeposit(PlayerCurrency::Coins(250),
                          Game::Currency::CurrencyOperationContext::SPOutcome(BattleOutcome::Win));
    // Drops the two freezes made above, so the next check sees only those the flow makes itself.
    S().topBar.Events.clear();

    S().flows.MakeCloseBattleFlow(Won());
    // No frame has run yet, so this checks work done inside the call that makes the flow, before
    // anything queued gets its turn.
    EXPECT_EQ(S().topBar.Events, (std::vector<std::string>{"freeze Coins", "freeze Cups"}))
        << "frozen when the flow is made, in the top bar's order";
    // Two frames of 10 ms are well within the tenth of a second that the curtain takes to close.
    Step(2);
    EXPECT_TRUE(uiRoot->IsBlocking());
    EXPECT_TRUE(curtain->Owner().ActiveSelf());
    EXPECT_EQ(S().Sounds().front(), "theme HomeTheme");
    EXPECT_TRUE(S().screens.Calls.empty()) << "nothing changes under the curtain while it closes";

    // Under the closed curtain the battle goes and the menu comes back, then the curtain opens.
    Step(28);
    // Thirty frames, or 0.3 s, have now passed since the flow was made: enough for the curtain to
    // close and open again at a tenth of a second each.
    EXPECT_EQ(S().runner.Calls, std::vector<std::string>{"ExitGame"});
    // Guards the range below, which would reach past the end if fewer than three calls had been
    // made.
    ASSERT_GE(S().screens.Calls.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(S().screens.Calls.begin(), S().screens.Calls.begin() + 3),
              (std::vector<std::string>{"HideWarfray", "HUD off", "SetSectionState on"}));
    EXPECT_FALSE(curtain->Owner().ActiveSelf());

    // Coins fly at once, cups two seconds later; each number holds until its fly-in is a second old.
    EXPECT_TRUE(S().screens.Called("SpawnParticles Coins"));
    EXPECT_FALSE(S().screens.Called("SpawnParticles Cups"));
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 0);
    // 105 frames are 1.05 s. That takes the coins past their one second of flight but stays short
    // of the two seconds after which the cups start.
    Step(105);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 250);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Cups), 0);
    // 2.05 s after the first check the cups are in the air but less than a second old, so their
    // number must still hold at 0.
    Step(100);
    EXPECT_TRUE(S().screens.Called("SpawnParticles Cups"));
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Cups), 0);
    EXPECT_FALSE(S().screens.Called("MoveToNextLevelSequence 1-3")) << "the pin waits for the last fly-in";
    // Another 1.05 s brings the cups past their second, and the top bar jumps to the 30 that the
    // wallet has held since the deposit.
    Step(105);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Cups), 30);
    RunQueue();
    EXPECT_EQ(S().screens.Calls.back(), "MoveToNextLevelSequence 1-3");
    EXPECT_FALSE(uiRoot->IsBlocking());
    // One sound for each currency that flew in, coins and cups.
    EXPECT_EQ(std::ranges::count(S().Sounds(), "CoinSpawn"), 2);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

TEST_F(CloseFlow, ABattleThatChangedNoNumberFliesNothingIn) {
    InBattle();
    // There is no deposit and no freeze here, so every shown number equals its balance and the
    // flow has nothing to list. The way back to the menu must not depend on there being a fly-in.
    S().flows.MakeCloseBattleFlow({.Outcome = BattleOutcome::Lose, .LocationId = {1, 3}});
    RunQueue();
    EXPECT_FALSE(S().screens.Called("SpawnParticles Coins"));
    EXPECT_TRUE(S().topBar.Events.empty());
    EXPECT_TRUE(S().screens.Called("SetSectionState on"));
    EXPECT_FALSE(uiRoot->IsBlocking());
}

TEST_F(CloseFlow, AFailingStepStillReleasesTheScreenAndEveryFrozenNumber) {
    struct Case {
        const char* name;
        const char* failing;
        bool flownFirst; // the coins had flown in before the failure
    };
    const Case cases[] = {
        {"the menu cannot come back", "SetSectionState on", false},
        {"the pin cannot move", "MoveToNextLevelSequence", true},
    };
    // Both cases run in one fixture, so whatever the first leaves behind is cleared at the top.
    // The coins add up: the second freeze first takes over the balance of 10, then the deposit
    // makes it 20, and the number counts as changed again.
    for (const Case& c : cases) {
        InBattle();
        Runtime::UnobservedFailures::Clear();
        S().screens.Calls.clear();
        S().topBar.FreezeDisplayValue(CurrencyType::Coins, true);
        S().wallet.TryDeposit(PlayerCurrency::Coins(10),
                              Game::Currency::CurrencyOperationContext::SPOutcome(BattleOutcome::Win));
        // The fake compares by prefix, so the bare method name in the second case also matches the
        // call with its "1-3" argument.
        S().screens.FailOn = c.failing;
        S().flows.MakeCloseBattleFlow(Won());
        // A fixed four seconds instead of RunQueue: time for the curtain, one fly-in and the step
        // after it, whatever the failure does to the queue.
        Step(400);
        EXPECT_FALSE(uiRoot->IsBlocking()) << c.name;
        EXPECT_TRUE(S().topBar.Frozen.empty()) << c.name;
        EXPECT_FALSE(curtain->Owner().ActiveSelf()) << c.name << ": the menu is not left covered";
        // Shows where the flow broke. The menu step comes before the fly-ins, so no coins flew;
        // the pin comes after them, so they did.
        EXPECT_EQ(S().screens.Called("SpawnParticles Coins"), c.flownFirst) << c.name;
        EXPECT_EQ(Runtime::UnobservedFailures::Texts().size(), 1U)
            << c.name << ": the failure is still reported";
        S().screens.FailOn.clear();
    }
    // The list of failures is static and outlives this fixture; left filled, it would fail a later
    // test that expects it to be empty.
    Runtime::UnobservedFailures::Clear();
}

TEST_F(CloseFlow, ThePostBattleTutorialFollowsTheOutcomeAndTheTotalLevel) {
    struct Case {
        const char* name;
        WarfrayClose close;
        std::int32_t totalLevel;
        std::string_view tutorial; // empty: none starts
    };
    const Case cases[] = {
        {"a campaign win at level 4", Won(), 4, Tutorials::AfkIncome},
        {"an arena win counts too", Won(WarfrayType::Arena), 5, Tutorials::UpgradeNext2},
        {"a win that completes the chapter", {BattleOutcome::Win, {1, 5}, true, WarfrayType::Regular}, 4, ""},
        {"a campaign loss at 29",
         {BattleOutcome::Lose, {3, 4}, false, WarfrayType::Regular},
         29,
         Tutorials::ArenaSuggestion},
        {"an arena loss at 29", {BattleOutcome::Lose, {3, 4}, false, WarfrayType::Arena}, 29, ""},
        {"a tie", {BattleOutcome::Tie, {1, 3}, false, WarfrayType::Regular}, 4, ""},
        {"another total level", Won(), 6, ""},
    };
    for (const Case& c : cases) {
        InBattle();
        // The case before may have started a tutorial that is still active and would get in the
        // way of this one.
        S().tutorial.CancelTutorial();
        S().Player().TotalLevel = c.totalLevel;
        // Read after the cancel, so "none starts" means that this value stays the same, whatever
        // the service reports when nothing is active.
        const std::string before = S().tutorial.ActiveTutorial();
        S().screens.Calls.clear();
        S().flows.MakeCloseBattleFlow(c.close);
        RunQueue();
        if (c.tutorial.empty())
            EXPECT_EQ(S().tutorial.ActiveTutorial(), before) << c.name;
        else
            EXPECT_EQ(S().tutorial.ActiveTutorial(), c.tutorial) << c.name;
        // The pin follows its own rule, apart from the tutorial: a regular win inside a chapter
        // moves it. The win at total level 6 starts no tutorial but moves the pin; the arena win
        // at 5 does the opposite.
        const bool movesPin = c.close.Outcome == BattleOutcome::Win && !c.close.NextChapter &&
                              c.close.Type == WarfrayType::Regular;
        EXPECT_EQ(S().screens.Called("MoveToNextLevelSequence 1-3"), movesPin) << c.name;
        EXPECT_FALSE(uiRoot->IsBlocking()) << c.name;
    }
}

TEST_F(CloseFlow, TheFirstWinEndsTheFirstLevelTutorialBeforeTheSummonOne) {
    S().Player().Level = 1;
    // The tutorial has to be running before the battle closes; without it the checks at the end
    // would say nothing about the order, so the test stops here on failure.
    ASSERT_TRUE(S().tutorial.TryShowTutorial(Tutorials::FirstLevel, false));
    // The battle's end moved the player on to level 2 of the campaign.
    S().Player().Level = 2;
    S().Player().TotalLevel = 2;
    InBattle();
    S().flows.MakeCloseBattleFlow(Won());
    RunQueue();
    // The pair of checks shows the hand-over: the old tutorial is marked as completed, and the new
    // one is the active one after the same close.
    EXPECT_TRUE(S().tutorial.IsTutorialCompleted(Tutorials::FirstLevel));
    EXPECT_EQ(S().tutorial.ActiveTutorial(), Tutorials::Summon);
}

TEST_F(CloseFlow, OnlyTheFirstArenaBattlesCloseShowsTheBonus) {
    // Both battles share one player, so the second pass checks that the first showing was
    // remembered.
    for (int battle = 0; battle < 2; ++battle) {
        InBattle();
        S().flows.MakeCloseBattleFlow(Won(WarfrayType::Arena));
        RunQueue();
        // The window can be there without being open, so the test first gets hold of it and then
        // asks IsOpen. In the second pass it has to be closed.
        Engine::Ref<Game::UI::Windows::Pvp::PvpBonusWindow> bonus = uiRoot->PvpBonus.GetAsync().Result();
        ASSERT_TRUE(bonus);
        EXPECT_EQ(uiRoot->PvpBonus.IsOpen(), battle == 0) << "battle " << battle;
        if (bonus) bonus->ClosePopup();
        // What the closing sets off may need frames of its own, so the queue is run once more
        // before the next battle or the final checks.
        RunQueue();
    }
    // InBattle pays nothing, so the coins can only come from the bonus. Exactly one PVP_BONUS
    // after two battles means that it was paid once.
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), Game::UI::Windows::Pvp::PvpBonusWindow::PVP_BONUS);
    EXPECT_TRUE(S().topBar.Frozen.empty());
}

TEST_F(CloseFlow, AWonUnitWithoutItsPopupStillLeadsBackToTheMenu) {
    InBattle();
    // Makes the fake answer false from OpenUnitUnlocked. The flow must then close the battle
    // itself, since no popup is there from which the player could go on.
    S().screens.UnitUnlockedAvailable = false;
    UnlockedNewUnit unit{.Unit = {.Id = 4, .Type = Shared::Entities::Game::UnitType::Troop},
                         .Outcome = BattleOutcome::Win,
                         .LocationId = {1, 3},
                         .Type = WarfrayType::Regular};
    S().flows.MakeUnitUnlockedFlow(unit);
    RunQueue();
    EXPECT_TRUE(S().screens.Called("OpenUnitUnlocked 4"));
    EXPECT_EQ(S().runner.Calls, std::vector<std::string>{"ExitGame"});
    EXPECT_TRUE(S().screens.Called("MoveToNextLevelSequence 1-3"));

    // With its popup the close flow waits for the player, and the troops tab gets its bubble.
    InBattle();
    S().screens.UnitUnlockedAvailable = true;
    S().flows.MakeUnitUnlockedFlow(unit);
    RunQueue();
    // InBattle cleared the runner's calls, so an empty list means that the battle has not been
    // left while the popup is up.
    EXPECT_TRUE(S().runner.Calls.empty());
    EXPECT_TRUE(S().bubbles.GetNotificationBubble(Menu::SectionType::Troops));
    // The screens' calls were not cleared after the first half, so the last entry is checked: no
    // step back to the menu follows the notifications.
    EXPECT_EQ(S().screens.Calls.back(), "SetNotifications");
}

} // namespace
} // namespace Game::Services::FlowTesting
