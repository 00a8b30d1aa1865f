/*
 * Checks that a seed fixes the sequence of draws and that they stay in range and spread evenly.
 * The default source stays reseeded after the test.
 */
#include "core/RandomSource.h"

#include <gtest/gtest.h>

#include <array>

namespace mox::core {
namespace {

TEST(SeededRandom, TheSeedDecidesEveryDrawAndDrawsStayInBounds) {
    SeededRandom first{42};
    SeededRandom second{42};
    SeededRandom other{43};
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t a = first.NextInt(1000);
        EXPECT_EQ(a, second.NextInt(1000));
        // Different seeds can agree on a single draw, so one difference in a hundred is enough.
        differs = differs || a != other.NextInt(1000);
    }
    EXPECT_TRUE(differs);

    std::array<int, 7> seen{};
    for (int i = 0; i < 7000; ++i) {
        const std::int32_t value = first.NextInt(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        ++seen[static_cast<std::size_t>(value)];
        const float unit = first.NextUnit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // 7000 draws over 7 values average 1000 each.
    for (const int count : seen)
        EXPECT_GT(count, 800) << "roughly uniform";
    // The bound is exclusive, leaving only 0.
    EXPECT_EQ(first.NextInt(1), 0);
    EXPECT_THROW(first.NextInt(0), std::invalid_argument);

    SeedDefaultRandom(42);
    EXPECT_EQ(DefaultRandom().NextInt(1000), SeededRandom{42}.NextInt(1000));
}

} // namespace
} // namespace mox::core
