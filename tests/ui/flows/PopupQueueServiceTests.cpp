// The popup presenter: the curtain steps with their themes, the arena's waiting time, the first
// battle's tutorial opening, popups' sounds and telemetry, and the one-time arena bonus.
#include <filesystem>

#include "FlowTesting.h"
#include "engine/ui/Label.h"
#include "ui/screens/pvp/PvpBonusWindow.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::UI::Windows::Pvp::PvpBonusWindow;

class PopupPresenter : public FlowTest {};

// The three rows run one after another on the same curtains, so a row also depends on the one
// before it having hidden its curtain again. A curtain left up by the first row would fail the
// second row's check that the other curtain is down.
TEST_F(PopupPresenter, EachClosingStepLeavesItsCurtainUpUntilTheMatchingOpeningTakesItAway) {
    struct Case {
        const char* name;
        // Pointers to member functions let one loop body drive every closing step together with
        // the opening step that belongs to it.
        Runtime::Task<> (PopupQueueService::*close)();
        Runtime::Task<> (PopupQueueService::*open)();
        bool arena;
        const char* theme;
    };
    const Case cases[] = {
        {"into a campaign battle", &PopupQueueService::CloseWithTextTransition,
         &PopupQueueService::OpenCountdownTransition, false, "theme LevelTheme"},
        {"into an arena battle", &PopupQueueService::CloseWithTextArenaTransition,
         &PopupQueueService::OpenArenaWithCountdownTransition, true, "theme LevelTheme"},
        {"back to the menu", &PopupQueueService::CloseTransition, &PopupQueueService::OpenTransition, false,
         "theme HomeTheme"},
    };
    for (const Case& c : cases) {
        // The sound log accumulates, and the comparisons below expect exactly one entry, so each
        // row has to start from an empty log.
        S().sounds.Messages.clear();
        // The two curtains have different types. The casts bring both to Engine::Component, which
        // gives the conditional expression a single type.
        Engine::Component& shown = c.arena ? static_cast<Engine::Component&>(*arenaCurtain) : *curtain;
        Engine::Component& other = c.arena ? static_cast<Engine::Component&>(*curtain) : *arenaCurtain;
        Runtime::Task<> close = (S().popups.*c.close)();
        // The music changes before the curtain has started to move.
        EXPECT_EQ(S().Sounds(), std::vector<std::string>{c.theme}) << c.name;
        EXPECT_FALSE(close.IsDone()) << c.name;
        SecondsUntilDone(close);
        EXPECT_TRUE(shown.Owner().ActiveSelf()) << c.name << ": closed, the curtain stays";
        EXPECT_FALSE(other.Owner().ActiveSelf()) << c.name;
        Runtime::Task<> open = (S().popups.*c.open)();
        SecondsUntilDone(open);
        EXPECT_FALSE(shown.Owner().ActiveSelf()) << c.name << ": open, the curtain is gone";
        EXPECT_EQ(S().Sounds(), std::vector<std::string>{c.theme}) << c.name << ": opening plays no music";
    }
}

TEST_F(PopupPresenter, TheArenaCurtainLooksForAnOpponentForOneToFiveSeconds) {
    // The draws a generator might give, also outside the range it was asked for.
    S().random.Floats = {0.25f, 3.0f, 7.5f};
    const double expected[] = {1, 3, 5};
    for (double seconds : expected) {
        Runtime::Task<> close = S().popups.CloseWithTextArenaTransition();
        // The closing itself lasts its state's 0.1 s.
        EXPECT_NEAR(SecondsUntilDone(close) - 0.1, seconds, 0.03);
        // Taking the curtain away again lets every round's closing start from the same state.
        Runtime::Task<> open = S().popups.OpenArenaWithCountdownTransition();
        SecondsUntilDone(open);
    }
    EXPECT_EQ(arenaCurtain->Animator->CurrentState(), "OpenCountdown");
}

// These tests replace the tutorial table with two scripts of their own, so the step numbers they
// rely on do not depend on the game's real tutorials.
class FirstBattleOpening : public FlowTest {
protected:
    // The returned table is built from the temporary before that temporary dies at the end of the
    // statement.
    Tables Rows() override {
        return std::move(Tables().Set<Game::Config::TutorialConfigTable>(
            {Script(std::string(Tutorials::FirstLevel), 8), Script(std::string(Tutorials::Welcome), 2)}));
    }
};

TEST_F(FirstBattleOpening, TheCountdownWaitsForTheTutorialsFifthStep) {
    S().Player().Level = 1;
    // No closing step runs in this test, so the curtain that the opening should take away is put
    // up by hand.
    curtain->Owner().SetActive(true);
    Runtime::Task<> open = S().popups.OpenWithTutorial();
    Step(40);
    // This has to be an assertion that ends the test: if the tutorial had not started, its step
    // might never advance and the loop below could run forever.
    ASSERT_TRUE(S().tutorial.IsTutorialActive(Tutorials::FirstLevel));
    // Steps count from 0. The loop stops with step 4 active, where the opening must still be
    // waiting, and the single advance further down is what releases the countdown.
    while (S().tutorial.GetTutorialActiveStep() < 4)
        S().tutorial.ProceedToNextStep(Tutorials::FirstLevel);
    Step(40);
    EXPECT_FALSE(open.IsDone()) << "steps 0 to 4 are shown over the opened curtain";
    EXPECT_NE(curtain->Animator->CurrentState(), "Countdown");
    S().tutorial.ProceedToNextStep(Tutorials::FirstLevel);
    Step(2);
    EXPECT_EQ(curtain->Animator->CurrentState(), "Countdown");
    SecondsUntilDone(open, 1);
    EXPECT_FALSE(curtain->Owner().ActiveSelf());
}

TEST_F(FirstBattleOpening, ATutorialThatCannotStartLeavesTheBattleWithItsCountdown) {
    // Past the first level its start rule refuses it; the welcome left its step at 0.
    ASSERT_TRUE(S().tutorial.TryShowTutorial(Tutorials::Welcome, false));
    S().Player().Level = 2;
    curtain->Owner().SetActive(true);
    Runtime::Task<> open = S().popups.OpenWithTutorial();
    // The step counter stands at 0 and nobody will advance it, so an opening that waited for the
    // step without checking that the tutorial had started would hang here. The time bound shows
    // that it goes straight to the countdown.
    EXPECT_LT(SecondsUntilDone(open, 2), 0.5);
    EXPECT_EQ(curtain->Animator->CurrentState(), "Countdown");
    EXPECT_FALSE(S().tutorial.IsTutorialActive(Tutorials::FirstLevel));
}

TEST_F(PopupPresenter, PopupsSoundEveryTimeAndClosingIsRecordedEvenWhenAlreadyClosed) {
    Engine::SceneObject& popup = scene->CreateRoot("SomePopup");
    // A plain label can serve as the window, because opening and closing act on the scene object
    // that owns the component.
    auto& window = popup.AddComponent<Engine::Label>();
    S().popups.OpenPopup(&window);
    S().popups.OpenPopup(&window);
    EXPECT_TRUE(popup.ActiveSelf());
    S().popups.ClosePopup(&window);
    S().popups.ClosePopup(&window);
    EXPECT_FALSE(popup.ActiveSelf());
    // Two openings and two closings make four equal sounds; a repeated call is not silent even
    // though it changes nothing on screen.
    EXPECT_EQ(S().Sounds(), std::vector<std::string>(4, "Popup"));
    const std::string& events = S().telemetry.PendingEvents();
    std::size_t closings = 0;
    // Each search resumes one character after the last match, so every occurrence in the pending
    // text is counted once.
    for (std::size_t at = events.find("window_closed"); at != std::string::npos;
         at = events.find("window_closed", at + 1))
        ++closings;
    EXPECT_EQ(closings, 2U);
    // The event identifies the window by the name of its scene object.
    EXPECT_NE(events.find("SomePopup"), std::string::npos);
}

TEST_F(PopupPresenter, TheFirstArenaBonusIsPaidOnceAndItsCoinsWaitForTheFlyIn) {
    S().Player().Currencies->Coins = 120;
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 120);

    // No frame is stepped between this call and the checks that follow, so they see just what the
    // task does before its first wait.
    Runtime::Task<> bonus = S().popups.TryShowPvpFirstBonus();
    // Marked, frozen and paid before anything waits, so no save can hold one without the others.
    EXPECT_TRUE(S().Player().Stats->FirstPvpBonus);
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), 120 + PvpBonusWindow::PVP_BONUS);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 120);
    RunUntilDone(bonus);
    Engine::Ref<PvpBonusWindow> window = uiRoot->PvpBonus.GetAsync().Result();
    ASSERT_TRUE(window);
    EXPECT_TRUE(uiRoot->PvpBonus.IsOpen());
    ASSERT_TRUE(window->RewardAmount);
    EXPECT_EQ(window->RewardAmount->Text(), "+5000");
    // Time alone must not release the number: the popup stays open through all these steps and the
    // top bar still shows 120, although the wallet already holds the bonus.
    Step(150);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 120) << "the coins wait for the popup's close";
    // Only the writing of the image is checked, not what it shows.
    EXPECT_TRUE(host->Screenshot((std::filesystem::path(::testing::TempDir()) / "pvp-bonus.png").string()));

    // A second arena battle's close asks again: nothing more is paid or shown.
    window->ClosePopup();
    Runtime::Task<> again = S().popups.TryShowPvpFirstBonus();
    RunUntilDone(again);
    EXPECT_FALSE(uiRoot->PvpBonus.IsOpen());
    EXPECT_EQ(S().wallet.GetCount(CurrencyType::Coins), 120 + PvpBonusWindow::PVP_BONUS);

    // The close asked for the fly-in, which releases the number a second after it starts.
    Step(50);
    // Fifty steps fall short of the release, so the old number is still shown while the particles
    // are already flying. The next sixty go past it, and the top bar catches up with the wallet.
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 120);
    EXPECT_TRUE(S().screens.Called("SpawnParticles Coins"));
    Step(60);
    EXPECT_EQ(S().topBar.Shown(CurrencyType::Coins), 120 + PvpBonusWindow::PVP_BONUS);
    // A failure in a task that nobody awaits would not disturb the checks above; it is collected
    // in this list instead.
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

} // namespace
} // namespace Game::Services::FlowTesting
