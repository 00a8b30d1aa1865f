// The notifications scheduled on each trip to the background, on the desktop's schedule keeper,
// with the real energy refill and idle safe behind them.
#include "outside/notifications/NotificationService.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/ServicesTesting.h"

namespace Game::Outside::Notifications {
namespace {

using namespace std::chrono_literals;
using mox::core::DateTime;
using mox::core::TimeSpan;
using Scheduled = mox::platform::notifications::LoggedNotifications::Scheduled;

// Stands in for the safe's screen, which these tests never look at. Its coroutines end without
// awaiting anything, so they need no frames to finish.
class QuietSafeView final : public Game::Services::IIdleSafeView {
public:
    void FreezeCoinDisplay(bool) override {}
    Runtime::Task<> SpawnCoinParticles() override { co_return; }
    void ShowCoinGain(std::int32_t) override {}
    Runtime::Task<> RedrawSafeButton() override { co_return; }
};

class NotificationServiceTest : public Game::Services::Testing::ServiceTest {
protected:
    NotificationServiceTest() {
        // The indices the service will draw for its six reminder texts, in order; the reminders
        // test repeats them as picks.
        random.Ints = {5, 0, 3, 3, 1, 2};
        service.Initialize();
    }
    // Sets the amount together with the time it was counted, so the refill is measured from now.
    void FillEnergy(std::int64_t amount) {
        Player().Currencies->Energy = amount;
        Player().LastUpdate = clock.Now();
    }
    // Replaces the whole record, so fields not named here fall back to their defaults instead of
    // keeping earlier values.
    void Safe(float amount, std::int32_t max) {
        *Player().IdleData = {.Updated = clock.Now(), .Amount = amount, .Max = max};
    }
    [[nodiscard]] const std::vector<Scheduled>& Schedule() const { return device.Schedule(); }
    [[nodiscard]] std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const Scheduled& each : Schedule())
            bodies.push_back(each.Notification.Body);
        return bodies;
    }

    // Members are built from top to bottom: config comes before the safe that reads it, and the
    // notification service comes last because it takes energy, safe, random and device.
    Game::Services::GameConfigService config{Game::Services::Testing::Tables().Build()};
    Game::Services::Testing::Recorded<Game::Services::IdleCoinsChanged> changed;
    QuietSafeView view;
    Game::Services::IdleSafeService safe{store,     changed.Broker, wallet, config,
                                         telemetry, clock.Clock,    loop,   view};
    Game::Services::UpdateEnergyService energy{store, wallet, clock.Clock};
    Game::Services::Testing::ScriptedRandom random;
    mox::platform::notifications::LoggedNotifications device;
    NotificationService service{pauses, energy, safe, clock.Clock, random, device};
};

TEST_F(NotificationServiceTest, RegistersItsOneChannelAtTheStart) {
    // The channel is there as soon as the constructor has called Initialize; no pause is needed,
    // and nothing is scheduled yet.
    ASSERT_EQ(device.Channels().size(), 1U);
    EXPECT_EQ(device.Channels()[0].Id, "general_notification");
    EXPECT_EQ(device.Channels()[0].Name, "General notifications");
    EXPECT_TRUE(Schedule().empty());
}

TEST_F(NotificationServiceTest, GoingAwaySchedulesTheSafeTheFullStoreAndSixReminders) {
    FillEnergy(Game::Services::UpdateEnergyService::MaxEnergy);
    // A safe at 30 of 120 is still filling and adds one notification. With one for the full store
    // and six reminders, that makes eight.
    Safe(30, 120);
    // Read before the pause; the clock stands still in between, so the service works from the same
    // remaining time.
    const TimeSpan tillSafeFull = safe.GetTimeLeftTillFull();
    ASSERT_GT(tillSafeFull, TimeSpan::Zero());
    pauses.Publish({.State = true});

    ASSERT_EQ(Schedule().size(), 8U);
    for (const Scheduled& each : Schedule()) {
        EXPECT_EQ(each.ChannelId, "general_notification");
        EXPECT_EQ(each.Notification.Title, "Varnox");
    }
    EXPECT_EQ(Schedule()[0].Notification.Body, "Safe is full, collect now!💰");
    EXPECT_EQ(Schedule()[0].Notification.FireTime, clock.Now() + tillSafeFull);
    EXPECT_EQ(Schedule()[1].Notification.Body, "Ammo storage full, send your army to the next battle!🧨");
    // A store that is already full has no filling time to wait for, so its message comes a fixed
    // 30 minutes later.
    EXPECT_EQ(Schedule()[1].Notification.FireTime, clock.Now() + TimeSpan(30min));
    const std::int64_t hours[] = {2, 8, 16, 24, 36, 48};
    // Index 3 comes twice running, so the reminders at 16 and 24 hours carry the same text:
    // repeats are allowed.
    const std::size_t picks[] = {5, 0, 3, 3, 1, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        // The offset of 2 skips the safe and store entries, which come first.
        EXPECT_EQ(Schedule()[2 + i].Notification.FireTime,
                  clock.Now() + TimeSpan::FromHours(static_cast<double>(hours[i])));
        EXPECT_EQ(Schedule()[2 + i].Notification.Body, NotificationService::GenericTexts.at(picks[i]));
    }
}

TEST_F(NotificationServiceTest, AStoreThatIsRefillingIsAnnouncedWhenItIsFull) {
    FillEnergy(Game::Services::UpdateEnergyService::MaxEnergy - 12);
    pauses.Publish({.State = true});
    // Looks the entry up by its text, because its place depends on whether a safe notification
    // comes before it. This text also differs from the one for a store that was full on leaving.
    const auto found = std::ranges::find(Schedule(), std::string("Ammo storage full.🔷"),
                                         [](const Scheduled& each) { return each.Notification.Body; });
    // Must be fatal, as the next line dereferences the iterator.
    ASSERT_NE(found, Schedule().end());
    EXPECT_EQ(found->Notification.FireTime,
              clock.Now() + TimeSpan::FromSeconds(static_cast<double>(energy.SecondsToFull())));
    EXPECT_GT(energy.SecondsToFull(), 0);
}

TEST_F(NotificationServiceTest, AFullSafeGetsNoNotification) {
    FillEnergy(Game::Services::UpdateEnergyService::MaxEnergy);
    Safe(120, 120);
    pauses.Publish({.State = true});
    // One for the full store and six reminders; a safe with nothing left to fill adds none.
    EXPECT_EQ(Schedule().size(), 7U);
    EXPECT_EQ(std::ranges::count(Bodies(), std::string("Safe is full, collect now!💰")), 0);
}

TEST_F(NotificationServiceTest, EachTripReplacesTheLastSetAndComingBackKeepsIt) {
    FillEnergy(Game::Services::UpdateEnergyService::MaxEnergy);
    Safe(120, 120);
    pauses.Publish({.State = true});
    clock.Move(1h);
    pauses.Publish({.State = true});
    // Both trips schedule seven, so a set that was added to instead of replaced would show as 14.
    ASSERT_EQ(Schedule().size(), 7U) << "only the second set is left";
    // With no safe entry the store's message is first, and its 30 minutes run from the second
    // trip, an hour after the first.
    EXPECT_EQ(Schedule()[0].Notification.FireTime, clock.Now() + TimeSpan(30min));
    // Returning neither clears the schedule nor adds to it; only the next trip away replaces the
    // set.
    pauses.Publish({.State = false});
    EXPECT_EQ(Schedule().size(), 7U);
}

TEST(LoggedNotifications, DropsANotificationForAChannelNeverRegistered) {
    mox::platform::notifications::LoggedNotifications device;
    // This device is used without the service that registers the channel, so it knows no channel
    // at all and the notification is dropped without an exception.
    device.Send({.Title = "Varnox", .Body = "lost", .FireTime = DateTime(2026, 1, 1, 0, 0, 0)}, "nowhere");
    EXPECT_TRUE(device.Schedule().empty());
}

} // namespace
} // namespace Game::Outside::Notifications
