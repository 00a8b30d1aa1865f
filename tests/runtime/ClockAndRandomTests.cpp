/*
 * Checks the tick epoch, the system clock against the standard library, a hand-driven clock, and a
 * seeded random generator against fixed numbers. The manual clock keeps wall time and monotonic
 * time apart: Advance moves both, while SetUtcNowTicks moves wall time alone.
 */
#include "runtime/Clock.h"
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <stdexcept>

using namespace Runtime;

TEST(Clock, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(UnixEpochTicks, 719'162LL * 86'400 * TicksPerSecond); // days from 0001-01-01 to 1970-01-01

    const SystemClock clock;
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Whole seconds are compared with five seconds of slack, because the two clocks are read one
    // after the other.
    EXPECT_NEAR(static_cast<double>((clock.UtcNowTicks() - UnixEpochTicks) / TicksPerSecond),
                static_cast<double>(unixSeconds), 5.0);
    const double before = clock.MonotonicSeconds();
    EXPECT_GE(clock.MonotonicSeconds(), before);
}

TEST(Clock, AManualClockMovesOnlyWhenTold) {
    ManualClock clock(UnixEpochTicks + 100 * TicksPerSecond, 3.0);
    clock.Advance(1.5);
    clock.Advance(-10); // time does not run back
    // 100 s plus 1.5 s is 101.5 s, written as 1015 tenths to stay in integer arithmetic; the step
    // of -10 adds nothing.
    EXPECT_EQ(clock.UtcNowTicks(), UnixEpochTicks + 1015 * TicksPerSecond / 10);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 4.5);

    clock.SetUtcNowTicks(0); // the player sets the device's clock: the monotonic clock does not care
    EXPECT_EQ(clock.UtcNowTicks(), 0);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 4.5);
}

TEST(Random, GivesTheReferenceSequenceForASeed) {
    // xoshiro128** seeded by SplitMix64, as computed by an independent implementation.
    const std::array<std::uint32_t, 4> seed42 = {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6};
    const std::array<std::uint32_t, 4> seed0 = {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405};
    Random a(42);
    Random b(0);
    // The two generators are drawn from in turn, so state shared between them would break both
    // sequences.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.NextUInt32(), seed42[i]);
        EXPECT_EQ(b.NextUInt32(), seed0[i]);
    }
}

TEST(Random, StaysWithinItsBoundsAndSpreadsEvenly) {
    Random random(7);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60'000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(5.0f, 2.0f); // either order
        ASSERT_GE(ranged, 2.0f);
        ASSERT_LE(ranged, 5.0f);
        ++counts[static_cast<std::size_t>(random.NextInt(6))];
    }
    // 60,000 draws over six values give 10,000 each on average, with a standard deviation near 91,
    // so 500 is a wide margin. The fixed seed makes the counts repeat from run to run.
    for (int count : counts)
        EXPECT_NEAR(count, 10'000, 500);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.NextInt(1), 0);
    EXPECT_THROW((void)random.NextInt(0), std::invalid_argument);
    EXPECT_THROW((void)random.NextInt(-4), std::invalid_argument);
}
