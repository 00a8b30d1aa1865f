// The idle-coin safe on a stepped frame loop and a server clock the test moves.
#include "ServicesTesting.h"
#include "services/idle/IdleSafeService.h"

#include <chrono>
#include <stdexcept>

namespace Game::Services::Testing {
namespace {

using namespace std::chrono_literals;
using Game::Configs::Player::BattleOutcome;

// Stands in for the screen and records the calls, so tests can check freezing, flights, gains and
// redraws without animation.
class FakeSafeView final : public IIdleSafeView {
public:
    void FreezeCoinDisplay(bool frozen) override { Frozen = frozen; }
    Runtime::Task<> SpawnCoinParticles() override {
        ++Flights;
        // The co_return below makes this a coroutine, so the exception goes to its task instead of
        // leaving the call directly. The flight is counted before the failure.
        if (FailFlight) throw std::runtime_error("no animation layer");
        co_return;
    }
    void ShowCoinGain(std::int32_t amount) override { Gains.push_back(amount); }
    Runtime::Task<> RedrawSafeButton() override {
        ++Redraws;
        co_return;
    }

    bool Frozen = false;
    bool FailFlight = false;
    int Flights = 0;
    int Redraws = 0;
    std::vector<std::int32_t> Gains;
};

class IdleSafeTest : public ServiceTest {
protected:
    // Zero coins make the wallet's count equal to what the safe has paid out.
    IdleSafeTest() {
        safe.Initialize();
        SetCoins(0);
    }
    Records::IdleData& Safe() { return *Player().IdleData; }
    // Stamps Updated with the present, so time moved afterwards is exactly the time that accrues.
    // Amount is a float and may hold part of a coin.
    void Fill(float amount, std::int32_t max) {
        Safe() = {.Updated = clock.Now(), .Amount = amount, .Max = max};
    }

    GameConfigService config{
        Tables().Set<Game::Config::LevelConfigTable>({{.Chapter = 1, .Level = 3, .IdleCoins = 40}}).Build()};
    // The broker and the view must be declared before the safe, which is built from both.
    Recorded<IdleCoinsChanged> changed;
    FakeSafeView view;
    IdleSafeService safe{store, changed.Broker, wallet, config, telemetry, clock.Clock, loop, view};
};

TEST_F(IdleSafeTest, AnEmptyCapacityAccruesNothing) {
    Fill(0, 0);
    clock.Move(5h);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 0);
    EXPECT_TRUE(changed.Messages.empty());
    EXPECT_EQ(safe.GetTimeLeftTillFull(), TimeSpan::Zero());
}

TEST_F(IdleSafeTest, FillsInAnHourAndStopsFull) {
    // The fill rate follows from the capacity: 120 in an hour is 2 a minute, so 30 minutes give 60
    // and leave 30 minutes to go.
    Fill(0, 120);
    clock.Move(30min);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 60);
    EXPECT_EQ(changed.Messages.back().Amount, 60);
    EXPECT_EQ(safe.GetTimeLeftTillFull(), TimeSpan(30min));
    EXPECT_EQ(safe.GetFillFinishTime(), clock.Now() + TimeSpan(30min));

    // Five hours would give 600; the amount stops at 120. Once full, later ticks send no message.
    clock.Move(5h);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 120);
    const auto sent = changed.Messages.size();
    clock.Move(1min);
    safe.Tick();
    EXPECT_EQ(changed.Messages.size(), sent) << "a full safe is left alone";
}

TEST_F(IdleSafeTest, AClockSetBackAccruesNothingUntilItHasCaughtUp) {
    Fill(30, 120);
    // The tick at the earlier time must neither subtract coins nor move Updated back. The clock
    // then ends 30 minutes past Updated, so 30 + 60 = 90; had Updated followed it back, two and a
    // half hours would count and fill the safe to 120.
    clock.Move(-2h);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 30);
    EXPECT_GE(Safe().Amount, 30.0f);
    clock.Move(2h + 30min);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 90) << "only the time after the last accrual counts";
}

TEST_F(IdleSafeTest, CollectingPaysTheWholeCoinsAndEmptiesTheSafe) {
    // Pays 59 and sets the amount to zero, so the remaining 0.7 is dropped and not carried over.
    Fill(59.7f, 120);
    safe.OnIdleSafeClicked();
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 59);
    EXPECT_EQ(Safe().Amount, 0.0f);
    EXPECT_EQ(changed.Messages.back().Amount, 0);
    EXPECT_EQ(changes.Messages.back().Operation.Context, CurrencyOperationContext::IdleCoins());
    EXPECT_NE(PendingTelemetry().find(R"("Key":"collect_chest")"), std::string::npos);
    EXPECT_NE(PendingTelemetry().find(R"("Coins":59})"), std::string::npos);
    EXPECT_TRUE(view.Frozen) << "the count waits for the fly-in";
    EXPECT_EQ(view.Redraws, 1);

    // The fly-in has two phases: the first frames release the count and show the gain, the rest
    // run until IsAnimating turns false. The coins reached the wallet at the tap, before either
    // phase.
    RunFrames(11);
    EXPECT_FALSE(view.Frozen);
    EXPECT_EQ(view.Gains, std::vector{59});
    RunFrames(11);
    EXPECT_FALSE(safe.IsAnimating());

    const auto before = changes.Messages.size();
    safe.OnIdleSafeClicked();
    EXPECT_EQ(changes.Messages.size(), before) << "an empty safe pays nothing";
}

TEST_F(IdleSafeTest, ASecondTapDuringTheFlyInPaysButNeverLeavesTheCountFrozen) {
    Fill(40, 120);
    safe.OnIdleSafeClicked();
    RunFrames(11); // the first fly-in has released the count and waits out its last second
    // Guards the set-up: the second tap has to land after the release but before the animation
    // ends. It freezes the count again without starting a flight, so the running animation must
    // release it as it ends.
    ASSERT_FALSE(view.Frozen);
    Fill(25, 120);
    safe.OnIdleSafeClicked();
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 65);
    EXPECT_EQ(view.Flights, 1) << "no second animation";
    EXPECT_TRUE(view.Frozen);
    RunFrames(11);
    EXPECT_FALSE(safe.IsAnimating());
    EXPECT_FALSE(view.Frozen);
}

TEST_F(IdleSafeTest, AFailedFlyInStillReleasesTheCount) {
    // The payment comes before the animation, so a broken flight costs no coins. No frames are run
    // here: the release must happen at once, and the error ends up among the unobserved failures.
    view.FailFlight = true;
    Fill(10, 120);
    safe.OnIdleSafeClicked();
    EXPECT_FALSE(view.Frozen);
    EXPECT_FALSE(safe.IsAnimating());
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 10);
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 1u);
}

TEST_F(IdleSafeTest, AWonLevelGrowsTheCapacity) {
    Fill(120, 120);
    // Each of these three calls must change nothing: a loss and a tie do not count even for a
    // level with a row, and level 9 has no row to take coins from.
    safe.IncreaseIdleCoins(BattleOutcome::Lose, {1, 3});
    safe.IncreaseIdleCoins(BattleOutcome::Tie, {1, 3});
    safe.IncreaseIdleCoins(BattleOutcome::Win, {1, 9});
    EXPECT_EQ(safe.GetMaxAmount(), 120);
    EXPECT_TRUE(changed.Messages.empty());

    // The level's 40 idle coins raise the capacity from 120 to 160 and leave the amount alone. The
    // rate rises too: 15 minutes at 160 an hour give the missing 40.
    safe.IncreaseIdleCoins(BattleOutcome::Win, {1, 3});
    EXPECT_EQ(safe.GetMaxAmount(), 160);
    EXPECT_EQ(safe.GetCurrentAmount(), 120);
    EXPECT_EQ(view.Redraws, 1);
    clock.Move(15min);
    safe.Tick();
    EXPECT_EQ(safe.GetCurrentAmount(), 160);
}

TEST_F(IdleSafeTest, AnOlderRecordGetsItsSafe) {
    // Without a record the getter answers 0 and creates nothing; Initialize adds the record, with
    // its time still unset.
    Player().IdleData.reset();
    EXPECT_EQ(safe.GetMaxAmount(), 0);
    safe.Initialize();
    ASSERT_TRUE(Player().IdleData);
    EXPECT_EQ(Player().IdleData->Updated, DateTime::MinValue());
}

} // namespace
} // namespace Game::Services::Testing
