// The timed energy refill, on a server clock the test moves.
#include "ServicesTesting.h"
#include "services/energy/UpdateEnergyService.h"

#include <chrono>

namespace Game::Services::Testing {
namespace {

using namespace std::chrono_literals;

class EnergyTest : public ServiceTest {
protected:
    UpdateEnergyService energy{store, wallet, clock.Clock};
};

// One refill: away is the age of LastUpdate when the refresh runs, negative for a time in the
// future, and clockMoved is how far LastUpdate must advance.
struct RefillCase {
    const char* name;
    std::int64_t energy;
    TimeSpan away;
    std::int64_t granted;
    TimeSpan clockMoved;
};

TEST_F(EnergyTest, RefillsWholeIntervalsKeepingTheBegunOne) {
    // Energy comes at 5 per 3 minutes up to 200. After 7 minutes two whole intervals pay 10 and
    // move the clock by 6, leaving the seventh minute to count next time. From 198, three
    // intervals would pay 15 but are cut to 2, and the clock still moves the full 9. After 601
    // minutes, two hours make 40 intervals or 200 energy, while the clock moves over all 200 whole
    // intervals.
    const RefillCase cases[] = {
        {.name = "keeps the begun interval", .energy = 190, .away = 7min, .granted = 10, .clockMoved = 6min},
        {.name = "stops at the cap", .energy = 198, .away = 9min, .granted = 2, .clockMoved = 9min},
        {.name = "counts two hours of a long absence",
         .energy = 0,
         .away = 601min,
         .granted = 200,
         .clockMoved = 600min},
        {.name = "waits for a whole interval", .energy = 0, .away = 179s, .granted = 0, .clockMoved = 0min},
        {.name = "ignores a clock set back", .energy = 0, .away = -60min, .granted = 0, .clockMoved = 0min},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Energy and LastUpdate are both set anew, so no case depends on the one before.
        Player().Currencies->Energy = c.energy;
        const DateTime last = clock.Now() - TimeSpan(c.away);
        Player().LastUpdate = last;
        energy.RefreshTotalEnergy();
        EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), c.energy + c.granted);
        EXPECT_EQ(Player().LastUpdate - last, TimeSpan(c.clockMoved));
    }
}

TEST_F(EnergyTest, AFullTanksClockFollowsThePresent) {
    // Energy above the cap is kept, not cut, and the need turns negative: 200 - 250 = -50. Moving
    // LastUpdate along stops a full tank from saving up time to be paid out later.
    Player().Currencies->Energy = 250;
    energy.Initialize();
    clock.Move(10min);
    energy.Tick();
    EXPECT_EQ(Player().LastUpdate, clock.Now());
    EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), 250);
    EXPECT_EQ(energy.NeedEnergy(), -50);
}

TEST_F(EnergyTest, AnUnsetClockOnlyStarts) {
    Player().Currencies->Energy = 100;
    // MinValue marks a clock not yet started. Read as a real time it would look like a huge
    // absence and fill the tank, so starting it must leave energy at 100.
    Player().LastUpdate = DateTime::MinValue();
    EXPECT_EQ(energy.TimeOfNextEnergy(3), DateTime::MinValue());
    energy.Tick();
    EXPECT_EQ(Player().LastUpdate, DateTime::MinValue()) << "no refresh before the initialise step";
    energy.Initialize();
    EXPECT_EQ(Player().LastUpdate, clock.Now());
    EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), 100);
}

TEST_F(EnergyTest, TicksGrantAsTimePassesAndAnnounceTheDeposit) {
    Player().Currencies->Energy = 100;
    energy.Initialize();
    // One second short of an interval pays and announces nothing. The next second completes it,
    // and with no remainder a full 3 minutes lie ahead again.
    clock.Move(2min + 59s);
    energy.Tick();
    EXPECT_TRUE(changes.Messages.empty());
    clock.Move(1s);
    energy.Tick();
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_EQ(changes.Messages[0].Operation.Context, CurrencyOperationContext::TimedEnergyIncrement());
    EXPECT_EQ(changes.Messages[0].AfterOperation, PlayerCurrency::Energy(105));
    EXPECT_EQ(energy.TimeTillNextEnergy(), TimeSpan(3min));
}

TEST_F(EnergyTest, SecondsToFullCountsTheRemainingIntervals) {
    // 7 missing energy needs two intervals, 360 seconds, of which 90 have passed.
    Player().Currencies->Energy = 193;
    Player().LastUpdate = clock.Now() - TimeSpan(90s);
    EXPECT_EQ(energy.SecondsToFull(), 270);
}

} // namespace
} // namespace Game::Services::Testing
