// Toasts: one at a time per text, at most twice per run with the history check, and a failed toast
// does not silence its text. The consent service sets all three flags and asks for a save.
#include "ServicesTesting.h"
#include "services/alerts/AlertService.h"
#include "services/privacy/PrivacyPolicyService.h"

#include <stdexcept>

namespace Game::Services::Testing {
namespace {

// Records each request and then keeps the toast up for its duration in loop time, so the returned
// task ends when the toast does.
class FakeAlertView final : public IAlertView {
public:
    explicit FakeAlertView(Runtime::FrameLoop& loop) : _loop(loop) {}
    Runtime::Task<> CreateAlert(std::string text, AlertType type, float seconds) override {
        Shown.push_back(text);
        Types.push_back(type);
        // The request is recorded before this point, so a failed toast still counts in Shown. The
        // flag is cleared before the throw, which lets the next call succeed.
        if (FailNext) {
            FailNext = false;
            throw std::runtime_error("the alert window did not load");
        }
        co_await _loop.Delay(seconds);
    }
    std::vector<std::string> Shown;
    std::vector<AlertType> Types;
    bool FailNext = false;

private:
    Runtime::FrameLoop& _loop;
};

class AlertTest : public RuntimeTesting::LoopTest {
protected:
    // Nothing awaits the task, so a failure inside it ends up in UnobservedFailures.
    void Show(const std::string& text, bool checkHistory = true) {
        Runtime::Forget(alerts.ShowAlert(text, AlertType::Red, checkHistory, 3));
    }
    // 31 frames outlast the 3 seconds that Show asks for: such a task is still running after 29
    // and done after 31.
    void WaitOut() { RunFrames(31); }

    FakeAlertView view{loop};
    AlertService alerts{view};
};

// The second request is dropped because its text is on screen, while a different text appears
// alongside. Had the dropped one counted, the last request would be the third and the history
// check would refuse it.
TEST_F(AlertTest, ATextOnScreenIsNotShownAgainAndDoesNotCount) {
    Show("Not enough coins");
    Show("Not enough coins");
    Show("Deck is empty");
    EXPECT_EQ(view.Shown, (std::vector<std::string>{"Not enough coins", "Deck is empty"}));
    EXPECT_TRUE(alerts.IsShowing("Not enough coins"));
    WaitOut();
    EXPECT_FALSE(alerts.IsShowing("Not enough coins"));
    Show("Not enough coins");
    EXPECT_EQ(view.Shown.size(), 3u) << "the suppressed request did not use up a showing";
}

TEST_F(AlertTest, TheHistoryCheckAllowsTwoShowingsPerRun) {
    for (int i = 0; i < 3; ++i) {
        Show("Arena is locked");
        WaitOut();
    }
    EXPECT_EQ(view.Shown.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        Show("Name too short", false);
        WaitOut();
    }
    EXPECT_EQ(view.Shown.size(), 5u) << "without the check a text shows whenever it is not on screen";
}

TEST_F(AlertTest, AFailedToastLetsItsTextShowAgain) {
    view.FailNext = true;
    Show("Not enough gems");
    EXPECT_FALSE(alerts.IsShowing("Not enough gems"));
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 1u);
    Show("Not enough gems");
    // Two entries: the failed attempt and the one after it.
    EXPECT_EQ(view.Shown.size(), 2u);
}

TEST_F(AlertTest, TheTaskEndsWhenTheToastIsGone) {
    // The task is kept here instead of going through Show, since its end is what is observed.
    auto shown =
        alerts.ShowAlert("Can't upgrade right now, game has not begun yet", AlertType::Yellow, true, 3);
    RunFrames(29);
    EXPECT_FALSE(shown.IsDone());
    RunFrames(2);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(view.Types, std::vector{AlertType::Yellow});
}

class CountingSaver final : public IPlayerDataSaver {
public:
    void Save() override { ++Saves; }
    int Saves = 0;
};

class ConsentTest : public ServiceTest {
protected:
    CountingSaver saver;
    PrivacyPolicyService privacy{store, saver};
};

// The policy counts as accepted from the start and advertising is off; a service that returned
// early on the first flag would leave advertising off and save nothing.
TEST_F(ConsentTest, AcceptingSetsEveryFlagAndSavesEachTime) {
    Player().Stats->PrivacyPolicyAccepted = true;
    Player().Stats->PrivacyPolicyAdvertisingAccepted = false; // switched off in the settings
    privacy.AcceptPrivacyPolicy();
    privacy.AcceptPrivacyPolicy();
    EXPECT_TRUE(Player().Stats->PrivacyPolicyAccepted);
    EXPECT_TRUE(Player().Stats->PrivacyPolicyAnalyticsAccepted);
    EXPECT_TRUE(Player().Stats->PrivacyPolicyAdvertisingAccepted);
    EXPECT_EQ(saver.Saves, 2);
}

} // namespace
} // namespace Game::Services::Testing
