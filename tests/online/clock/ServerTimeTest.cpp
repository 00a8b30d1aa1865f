#include "online/clock/ServerTime.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"

#include <gtest/gtest.h>

namespace {

using mox::core::DateTime;
using mox::core::DateTimeKind;
using mox::core::TimeSpan;

struct ServerTimeTest : ::testing::Test {
    DateTime device{2024, 3, 10, 23, 30, 0, DateTimeKind::Utc};
    std::vector<DateTime> zoneAskedFor;
    ServerTime clock{[this] { return device; },
                     [this](DateTime utc) {
                         zoneAskedFor.push_back(utc);
                         return TimeSpan(-5, 0, 0);
                     }};
};

TEST_F(ServerTimeTest, ReadsTheZeroMomentUntilTheStatusReply) {
    clock.Tick();
    EXPECT_FALSE(clock.Initialized());
    EXPECT_EQ(clock.Now(), DateTime());
    EXPECT_EQ(clock.Today(), DateTime());
    EXPECT_EQ(clock.LocalNow(), DateTime());
    EXPECT_TRUE(zoneAskedFor.empty());
}

TEST_F(ServerTimeTest, FollowsTheServerByTheOffsetMeasuredOnce) {
    int updates = 0;
    clock.SubscribeUpdated([&] { ++updates; });
    const DateTime server = device + TimeSpan(1, 0, 0);
    clock.Update(server);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(clock.Now(), server);
    // The zone is asked for the server's moment, not for the year 1 still held before the reply.
    EXPECT_EQ(zoneAskedFor, std::vector<DateTime>{server});
    EXPECT_EQ(clock.LocalNow(), server - TimeSpan(5, 0, 0));
    // 00:30 UTC on the 11th: the UTC date, whatever the zone says.
    EXPECT_EQ(clock.Today(), DateTime(2024, 3, 11));

    // Within a frame the reading stands still; the next tick follows the device clock, moved by the
    // same offset even when the device clock is set by hand.
    device = device + TimeSpan(0, 10, 0);
    EXPECT_EQ(clock.Now(), server);
    clock.Tick();
    EXPECT_EQ(clock.Now(), server + TimeSpan(0, 10, 0));
    device = device - TimeSpan(3, 0, 0);
    clock.Tick();
    EXPECT_EQ(clock.Now(), server - TimeSpan(2, 50, 0));
}

TEST_F(ServerTimeTest, InvalidateFreezesUntilTheNextUpdate) {
    clock.Invalidate();
    EXPECT_FALSE(clock.Initialized());
    clock.Update(device);
    clock.Invalidate();
    device = device + TimeSpan(1, 0, 0);
    clock.Tick();
    EXPECT_EQ(clock.Now(), device - TimeSpan(1, 0, 0));
    clock.Update(device);
    EXPECT_EQ(clock.Now(), device);
}

} // namespace

namespace {

// As the project-wide scope holds it: on the device clock it is given, refreshed by the frame
// loop once per frame, so a long frame reads one moment throughout.
TEST(ServerTimeInScope, TheFrameLoopRefreshesItOncePerFrame) {
    const DateTime start(2030, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    Runtime::ManualClock device(start.Ticks());
    Runtime::FrameLoop loop;
    Runtime::ContainerBuilder builder;
    builder.RegisterInstance<Runtime::IClock>(device);
    builder.Register<ServerTime>();
    const auto scope = std::move(builder).Build(loop);
    auto& clock = scope->Resolve<ServerTime>();

    clock.Update(start + TimeSpan(1, 0, 0));
    device.Advance(30);
    EXPECT_EQ(clock.Now(), start + TimeSpan(1, 0, 0)) << "nothing moves between frames";
    loop.RunFrame(0.016);
    EXPECT_EQ(clock.Now(), start + TimeSpan(1, 0, 30));
    scope->Dispose();
}

} // namespace
