// The tutorial director: start rules, the step subscriptions that follow the game, completion,
// chaining, cancelling and what is announced to a running battle.
#include "TutorialTesting.h"

namespace Game::Services::Testing {
namespace {

using Shared::Simulation::Entities::Team;
namespace Names = Tutorials;
using FrameData = Shared::Simulation::Simulation::FrameData;

constexpr auto Input = TutorialType::OtherInput;

// Steps count from 0, so the first level's twelve steps are 0 to 11, with 5 to 10 overridden for
// the battle test. The two upgrade rows cost 100 and 200; their sum, 300, is the coin limit that
// the upgrade tests probe.
Tables Scripts() {
    TutorialStep waiting{.Type = TutorialType::WaitingForChange};
    // The key reaches the fake presenter, which logs it as "action play_arena".
    TutorialStep action{.Type = TutorialType::Generic, .Action = {"play_arena"}};
    return std::move(Tables()
                         .Set<Game::Config::TutorialConfigTable>({
                             Script(std::string(Names::Welcome), 2, Input),
                             Script(std::string(Names::FirstLevel), 12, TutorialType::Generic,
                                    {{5, {.Type = Input}},
                                     {6, {.Type = Input}},
                                     {7, waiting},
                                     {8, {.Type = Input}},
                                     {9, {.Type = Input}},
                                     {10, {.Type = Input}}}),
                             Script(std::string(Names::Summon), 3, Input),
                             Script(std::string(Names::UseNewTroop), 2, Input),
                             Script(std::string(Names::UpgradeTroops), 2, Input),
                             Script(std::string(Names::AfkIncome), 1, Input),
                             Script(std::string(Names::Arena), 2, TutorialType::Generic, {{0, action}}),
                         })
                         .Set<Game::Config::UnitUpgradeConfigTable>(
                             {{.Type = UnitType::Troop, .Id = 1, .Upgrade = 2, .Cost = 100},
                              {.Type = UnitType::Troop, .Id = 1, .Upgrade = 3, .Cost = 200}}));
}

class DirectorTest : public TutorialTest {
protected:
    // The base constructor gives the privacy consent and initialises the director, so a test
    // starts with the director already listening and has to withdraw the consent itself if it
    // wants none.
    DirectorTest() : TutorialTest(Scripts()) {}

    // Publishes one battle frame in which only the left side's energy and special value are set.
    void Frame(std::int32_t energy, double special) {
        frames.Publish(
            std::make_shared<const FrameData>(FrameData{.LeftEnergy = energy, .LeftSpecial = special}));
    }
    // The null goes to the frame broker, not the spawn broker, so each call also sends the
    // director a frame message without data. The unit id is fixed; only the team tells two spawns
    // apart.
    void Spawn(Team team) {
        frames.Publish(nullptr); // a message without a record is ignored
        unitSpawned.Publish(std::make_shared<const Game::Battle::UnitSpawnData>(
            Game::Battle::UnitSpawnData{.Id = {.Team = team, .Id = 1}}));
    }
    // Walks forward by direct calls instead of game messages. The first level must be the active
    // tutorial: calls for another one are ignored, so the step would not move and the loop would
    // not end.
    void StepFirstLevelTo(std::int32_t step) {
        while (tutorial.GetTutorialActiveStep() < step)
            tutorial.ProceedToNextStep(Names::FirstLevel);
    }
    // Returns a reference into the player's record, so assigning to it marks tutorials as
    // completed without running them.
    std::vector<std::string>& Completed() { return *Player().TutorialData->Completed; }
};

TEST_F(DirectorTest, TheSecondStartOnTheAgreementRestartsWithOneSubscription) {
    // The privacy handler subscribed first and starts the welcome before the director does.
    auto handler = privacyAgree.Subscribe(
        [&](const Messages::PrivacyPolicyAgree&) { tutorial.TryShowTutorial(Names::Welcome); });
    privacyAgree.Publish({});
    // Both starts show the first step, but the second must replace the first one's subscription.
    // With two left, the single message below would advance the tutorial to step 2 instead of 1.
    EXPECT_EQ(Shows(), 2u);
    EXPECT_EQ(battlePlay.SubscriberCount(), 1u);
    battlePlay.Publish({});
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1);
}

TEST_F(DirectorTest, TheMainMenuChainNeedsTheConsent) {
    Player().Stats->PrivacyPolicyAccepted = false;
    sceneLoaded.Publish({});
    EXPECT_FALSE(tutorial.IsTutorialActive(Names::Welcome)) << "nothing was ever started";
    Player().Stats->PrivacyPolicyAccepted = true;
    sceneLoaded.Publish({});
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::Welcome));

    // The record is edited while the welcome is still the active tutorial, so the next scene load
    // has to go by the record and pick the following candidate.
    Completed() = {std::string(Names::Welcome)};
    Player().Level = 3;
    // 300 coins cover exactly the 100 and 200 of troop 1's two upgrade rows.
    SetCoins(300);
    sceneLoaded.Publish({});
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::UpgradeTroops)) << "summon and use-new-troop need level 2";
}

TEST_F(DirectorTest, TheUpgradeTutorialNeedsItsRowsTheCoinsAndAnUnupgradedTroop) {
    Player().Level = 3;
    SetCoins(299);
    // Nothing was recorded here: a tutorial whose start rules are not met also counts as
    // completed. 299 coins are one short of 100 + 200.
    EXPECT_TRUE(tutorial.IsTutorialCompleted(Names::UpgradeTroops)) << "the coins do not cover both levels";
    SetCoins(300);
    // The troop already has its first upgrade, so the refusal comes from the troop, no longer from
    // the coins.
    Own({Troop(1, 2)});
    EXPECT_FALSE(tutorial.TryShowTutorial(Names::UpgradeTroops));
    Own({});
    EXPECT_TRUE(tutorial.TryShowTutorial(Names::UpgradeTroops)) << "troop 1 need not be owned";
    Player().Level = 4;
    // Coins and troops are as in the successful start above; only the level changed from 3 to 4,
    // so the level alone causes the refusal.
    EXPECT_FALSE(tutorial.TryShowTutorial(Names::UpgradeTroops));
    EXPECT_TRUE(tutorial.TryShowTutorial(Names::UpgradeTroops, true)) << "a debug start skips the rules";
}

TEST_F(DirectorTest, TheBeginnersTutorialsBelongToTheFirstChapter) {
    // Needed by the upgrade tutorial in the list; without the coins it would count as completed in
    // the first chapter too.
    SetCoins(300);
    for (const auto& [name, level] : {std::pair{Names::FirstLevel, 1}, std::pair{Names::Summon, 2},
                                      std::pair{Names::UseNewTroop, 2}, std::pair{Names::UpgradeTroops, 3}}) {
        SCOPED_TRACE(std::string(name));
        Player().Level = level;
        Player().Chapter = 3;
        EXPECT_TRUE(tutorial.IsTutorialCompleted(name)) << "3-" << level << " is no beginner's level";
        EXPECT_FALSE(tutorial.TryShowTutorial(name));
        // The level stays the same and only the chapter changes, which shows that the chapter
        // decides.
        Player().Chapter = 1;
        EXPECT_FALSE(tutorial.IsTutorialCompleted(name));
    }
}

TEST_F(DirectorTest, TheFirstLevelFollowsTheBattle) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::FirstLevel));
    // Steps 0 to 4 are walked by hand; from step 5 on, each advance below comes from a battle
    // message.
    StepFirstLevelTo(5);
    battleStarted.Publish({});
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 6);

    Spawn(Team::Right);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 6) << "the opponent's units do not count";
    Spawn(Team::Left);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 7);

    // The energy has to be exactly 35: neither 34 nor 36 moves the step on. A change to "at least
    // 35" would fail here on the 36.
    Frame(34, 0);
    Frame(36, 0);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 7);
    Frame(35, 0);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 8);
    EXPECT_EQ(presenter.Arrow.back(), true) << "step 8 points at the energy upgrade";

    baseUpgraded.Publish({});
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 9);
    EXPECT_EQ(presenter.Arrow.back(), false);
    Frame(35, 14.99);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 9);
    // The special value is a limit at 15: 14.99 waits and 15.0 advances. The energy of 0 shows
    // that step 9 no longer looks at energy.
    Frame(0, 15.0);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 10);
    abilityUsed.Publish({});
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 11);
}

TEST_F(DirectorTest, AWaitingStepLetsTheBattleRunAndOthersPauseIt) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::FirstLevel));
    EXPECT_TRUE(shown.Messages.back().Active);
    StepFirstLevelTo(7);
    // Step 7 is the one scripted as WaitingForChange. It is still announced with its number and
    // name, but as inactive.
    EXPECT_FALSE(shown.Messages.back().Active);
    EXPECT_EQ(shown.Messages.back().Step, 7);
    EXPECT_EQ(shown.Messages.back().Tutorial, Names::FirstLevel);
}

TEST_F(DirectorTest, ALostFirstBattleRestartsTheTutorialAndDropsTheOldSubscription) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::FirstLevel));
    StepFirstLevelTo(7);
    ASSERT_EQ(frames.SubscriberCount(), 1u);
    // Starting the active tutorial again is allowed and goes back to step 0. It must also release
    // the frame subscription of step 7, or the frame published below would move the new run
    // forward.
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::FirstLevel));
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 0);
    EXPECT_EQ(frames.SubscriberCount(), 0u);
    Frame(35, 0);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 0);
}

TEST_F(DirectorTest, FinishingRecordsAnnouncesAndChains) {
    Player().Level = 2;
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Summon));
    tutorial.ProceedToNextStep(Names::Welcome); // not the active one: ignored
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 0);
    tutorial.ProceedToNextStep(Names::Summon);
    tutorial.ProceedToNextStep(Names::Summon);
    // Two of the three steps are done. Clearing here makes the first message left the one that
    // announces the end.
    shown.Messages.clear();
    tutorial.ProceedToNextStep(Names::Summon);

    EXPECT_EQ(Completed(), std::vector<std::string>{std::string(Names::Summon)});
    // At least one and not exactly one, because the chained tutorial can add its own announcements
    // after the end message.
    ASSERT_GE(shown.Messages.size(), 1u);
    EXPECT_FALSE(shown.Messages[0].Active);
    EXPECT_EQ(shown.Messages[0].Step, 3) << "the number of steps";
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::UseNewTroop))
        << "chained at level 2 without troop 2 in the deck";
    EXPECT_FALSE(tutorial.TryShowTutorial(Names::Summon)) << "a completed tutorial never starts again";

    // The chained script has two steps, so two calls end it. Its step then reads 2, one past the
    // last index 1, and it stays the active name because no other tutorial took its place.
    tutorial.ProceedToNextStep(Names::UseNewTroop);
    tutorial.ProceedToNextStep(Names::UseNewTroop);
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::UseNewTroop)) << "still the active one after its end";
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 2);
    EXPECT_TRUE(tutorial.IsTutorialShown(Names::UseNewTroop));
}

TEST_F(DirectorTest, AChainWaitsForItsRule) {
    Player().Level = 2;
    // Troop 2 goes into the second slot of the first deck, which breaks the start rule of the
    // tutorial that would follow. The level of 2 still fits, so the deck alone stops the chain.
    Player().DeckData->Decks->front().Units->at(1) = Troop(2);
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Summon));
    for (int i = 0; i < 3; ++i)
        tutorial.ProceedToNextStep(Names::Summon);
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::Summon)) << "troop 2 is in the deck: nothing chained";
}

TEST_F(DirectorTest, ASectionSwitchAdvancesOnlyTheTutorialsThatWaitForIt) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::AfkIncome));
    EXPECT_EQ(sectionToggled.SubscriberCount(), 0u);
    // With no subscriber there is nothing to wait for, so the task is done as soon as it is
    // published.
    auto ignored = sectionToggled.PublishAsync({});
    EXPECT_TRUE(ignored.IsDone());
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 0);

    Player().Level = 2;
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::UseNewTroop));
    // The step advances during the publish, but the handler then waits one frame. The publisher's
    // task stays open until that wait is over, so the code that awaits it goes on after the
    // advance.
    auto switched = sectionToggled.PublishAsync({.Section = SectionType::Troops});
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1);
    EXPECT_FALSE(switched.IsDone()) << "the footer goes on one frame after the advance";
    RunFrames(1);
    EXPECT_TRUE(switched.IsDone());
}

TEST_F(DirectorTest, ACancelledTutorialIsNotRecordedAndCanResume) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Welcome));
    tutorial.CancelTutorial();
    EXPECT_EQ(presenter.Log.back(), "hide");
    EXPECT_FALSE(shown.Messages.back().Active);
    EXPECT_EQ(battlePlay.SubscriberCount(), 0u);
    // A cancelled tutorial is no longer shown yet remains the active one. That remembered name and
    // step are what let the next call go on from step 0 to step 1.
    EXPECT_FALSE(tutorial.IsTutorialShown(Names::Welcome));
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::Welcome));

    tutorial.ProceedToNextStep(Names::Welcome);
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1) << "resumed at the following step";
    // An explicit start goes back to step 0 instead of resuming, and it is allowed because
    // cancelling recorded nothing as completed.
    EXPECT_TRUE(tutorial.TryShowTutorial(Names::Welcome));
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 0);
}

TEST_F(DirectorTest, ForceCompletingRecordsWithoutChaining) {
    Player().Level = 2;
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Summon));
    // The welcome is not the active tutorial, so the call does nothing, even for the completed
    // list.
    tutorial.ForceCompleteTutorial(Names::Welcome);
    EXPECT_TRUE(Completed().empty());
    tutorial.ForceCompleteTutorial(Names::Summon);
    EXPECT_EQ(Completed(), std::vector<std::string>{std::string(Names::Summon)});
    EXPECT_TRUE(tutorial.IsTutorialActive(Names::Summon)) << "no chain after a forced end";
    EXPECT_EQ(sectionToggled.SubscriberCount(), 0u);
    // Taken after the forced end, so a further announcement from either of the next two calls
    // would raise the count.
    const auto announced = shown.Messages.size();
    tutorial.ForceCompleteTutorial(Names::Summon);
    tutorial.CancelTutorial();
    EXPECT_EQ(shown.Messages.size(), announced) << "an ended tutorial is left alone";
}

TEST_F(DirectorTest, AnActionStepShowsNothingRunsTheActionAndMovesOn) {
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Arena));
    EXPECT_EQ(presenter.Log.front(), "hide");
    // The overlay is hidden before the action runs. The fake action finishes at once, so by the
    // time the start returns the director has already moved to step 1.
    EXPECT_EQ(presenter.Log[1], "action play_arena");
    EXPECT_EQ(tutorial.GetTutorialActiveStep(), 1);
    EXPECT_EQ(Shows(), 1u) << "only the following step was shown";
}

TEST_F(DirectorTest, AStepIsAnnouncedWhenItsLayoutIsDone) {
    // The fake now waits two frames before it hands over a prepared step. The start already
    // returns true during that wait, while the announcement has to come after the layout.
    presenter.LayoutFrames = 2;
    ASSERT_TRUE(tutorial.TryShowTutorial(Names::Welcome));
    EXPECT_TRUE(shown.Messages.empty());
    RunFrames(2);
    ASSERT_EQ(shown.Messages.size(), 1u);
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(DirectorTest, UnknownTutorialsNeverStart) {
    // The debug flag skips the start rules, but it cannot start a script that is not in the table.
    EXPECT_FALSE(tutorial.TryShowTutorial("tutorial_missing", true));
    // With no tutorial started, an empty name must not match the absence of an active one.
    EXPECT_FALSE(tutorial.IsTutorialActive(""));
    tutorial.CancelTutorial();
    EXPECT_TRUE(shown.Messages.empty());
}

} // namespace
} // namespace Game::Services::Testing
