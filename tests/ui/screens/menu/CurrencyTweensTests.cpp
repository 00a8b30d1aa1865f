// The shown currency numbers: the two-second count, its kill rule, freezing for a fly-in and the
// list of numbers the post-battle flow flies in.
#include "services/ServicesTesting.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Testing {
namespace {

namespace ST = Game::Services::Testing;
using Currency::CurrencyType;
using Currency::PlayerCurrency;
using Windows::CurrencyTweens;

// Drives the tweens without a view: a deposit goes through the wallet, Frames moves the time on,
// and Shown reads back the number a label would display. The broker, wallet and loop are
// inherited, so they are built before tweens and outlive it.
class CurrencyTweensTest : public ST::ServiceTest {
protected:
    CurrencyTweensTest() { tweens.Initialize(); }

    /// Frames of 10 ms with the tick hook, as the main scene runs them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tweens.Tick();
            loop.RunFrame(0.01);
        }
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run after a refused deposit.
    void Deposit(CurrencyType type, std::int64_t count) {
        ASSERT_TRUE(
            wallet.TryDeposit(PlayerCurrency(type, count), Currency::CurrencyOperationContext::IdleCoins()));
    }
    std::int64_t Shown(CurrencyType type) { return tweens.GetOrCreateDisplayValue(type).Value.Value(); }

    CurrencyTweens tweens{changes.Broker, wallet, loop};
};

// At 10 ms a frame, 100 frames are one second, half of the count. The bounds of 300 and 700 lie
// wide around 500, so the exact easing curve is left open. The further 102 frames reach 2.02 s,
// which leaves two frames of slack past the end.
TEST_F(CurrencyTweensTest, ADepositCountsUpOverTwoSecondsAndEndsOnTheBalance) {
    tweens.ResetAllValues();
    Deposit(CurrencyType::Coins, 1000);
    EXPECT_TRUE(tweens.GetOrCreateDisplayValue(CurrencyType::Coins).AnimatedNow.Value());
    Frames(100);
    EXPECT_GT(Shown(CurrencyType::Coins), 300);
    EXPECT_LT(Shown(CurrencyType::Coins), 700) << "halfway through the count";
    Frames(102);
    EXPECT_EQ(Shown(CurrencyType::Coins), 1000);
    EXPECT_FALSE(tweens.GetOrCreateDisplayValue(CurrencyType::Coins).AnimatedNow.Value());
}

TEST_F(CurrencyTweensTest, AFrozenNumberHoldsThroughDepositsAndCountsTheFrameAfterItsRelease) {
    tweens.ResetAllValues();
    tweens.FreezeDisplayValue(CurrencyType::Coins, true);
    Deposit(CurrencyType::Coins, 500);
    // Three seconds is longer than a whole count, so a count running on behind the freeze would
    // show in the checks below.
    Frames(300);
    EXPECT_EQ(Shown(CurrencyType::Coins), 0);
    EXPECT_FALSE(tweens.GetOrCreateDisplayValue(CurrencyType::Coins).AnimatedNow.Value());

    tweens.FreezeDisplayValue(CurrencyType::Coins, false);
    Frames(1);
    EXPECT_TRUE(tweens.GetOrCreateDisplayValue(CurrencyType::Coins).AnimatedNow.Value());
    Frames(100);
    EXPECT_GT(Shown(CurrencyType::Coins), 0);
    EXPECT_LT(Shown(CurrencyType::Coins), 500);
    Frames(102);
    EXPECT_EQ(Shown(CurrencyType::Coins), 500);
}

TEST_F(CurrencyTweensTest, ASecondDepositDuringACountJumpsToTheFinalBalance) {
    tweens.ResetAllValues();
    Deposit(CurrencyType::Gems, 100);
    Frames(100);
    ASSERT_LT(Shown(CurrencyType::Gems), 100);
    Deposit(CurrencyType::Gems, 50);
    // Read with no frame in between, so the jump has to happen inside the deposit itself: from
    // somewhere below 100 straight to 100 + 50 = 150.
    EXPECT_EQ(Shown(CurrencyType::Gems), 150) << "the killed count jumps to the balance at once";
    Frames(150);
    EXPECT_TRUE(tweens.GetOrCreateDisplayValue(CurrencyType::Gems).AnimatedNow.Value())
        << "a count from the balance to itself still runs its two seconds";
    Frames(60);
    EXPECT_FALSE(tweens.GetOrCreateDisplayValue(CurrencyType::Gems).AnimatedNow.Value());
}

TEST_F(CurrencyTweensTest, FreezingACountingNumberJumpsItToTheBalanceAtTheNextFrameAndHolds) {
    tweens.ResetAllValues();
    Deposit(CurrencyType::Cups, 40);
    Frames(50);
    tweens.FreezeDisplayValue(CurrencyType::Cups, true);
    // This deposit comes after the freeze but before the next frame, and the jump still takes it
    // in: 40 + 10 = 50. The later deposit raises the balance to 60 while the held number stays at
    // 50.
    Deposit(CurrencyType::Cups, 10);
    Frames(1);
    EXPECT_EQ(Shown(CurrencyType::Cups), 50);
    Deposit(CurrencyType::Cups, 10);
    Frames(300);
    EXPECT_EQ(Shown(CurrencyType::Cups), 50);
}

TEST_F(CurrencyTweensTest, TheChangedHudCurrenciesComeInTheTopBarsOrderWhateverTheDepositOrder) {
    tweens.ResetAllValues();
    for (CurrencyType type : {CurrencyType::Cups, CurrencyType::SummonRegular, CurrencyType::Coins}) {
        tweens.FreezeDisplayValue(type, true);
        Deposit(type, 10);
    }
    // The list starts with an entry of its own, which shows that the call appends and does not
    // clear.
    std::vector<CurrencyType> changed{CurrencyType::Unit};
    EXPECT_TRUE(tweens.GetChangedHudCurrencies(changed));
    EXPECT_EQ(changed, (std::vector{CurrencyType::Unit, CurrencyType::Coins, CurrencyType::Cups}))
        << "appended after what the list held; tickets are not in the top bar";

    std::vector<CurrencyType> none;
    tweens.ReleaseAll();
    Frames(210);
    EXPECT_FALSE(tweens.GetChangedHudCurrencies(none));
    EXPECT_TRUE(tweens.FrozenCurrencies().empty());
    EXPECT_EQ(Shown(CurrencyType::SummonRegular), 10) << "a number no view shows counts all the same";
}

TEST_F(CurrencyTweensTest, ResettingJumpsEveryTopBarNumberToItsBalanceAndEndsARunningCount) {
    SetCoins(1234);
    // Written straight into the player's record with no deposit, so it is the reset that has to
    // bring the shown energy to 55.
    Player().Currencies->Energy = 55;
    Deposit(CurrencyType::Gems, 80);
    Frames(20);
    tweens.ResetAllValues();
    EXPECT_EQ(Shown(CurrencyType::Coins), 1234);
    EXPECT_EQ(Shown(CurrencyType::Energy), 55);
    EXPECT_EQ(Shown(CurrencyType::Gems), 80);
    EXPECT_FALSE(tweens.GetOrCreateDisplayValue(CurrencyType::Gems).AnimatedNow.Value());
    Frames(5);
    EXPECT_EQ(Shown(CurrencyType::Gems), 80) << "no count carries it off again";
}

} // namespace
} // namespace Game::UI::Testing
