#pragma once

#include <cstdint>

#include "core/RandomSource.h"

namespace Runtime {

/// The random numbers the game draws (summons, bot timing, spawn spread). Handed to the code that
/// needs them, so a test can fix every draw.
class IRandom {
public:
    virtual ~IRandom() = default;
    /// Uniform in [0, 1], both ends included.
    [[nodiscard]] virtual float Value() = 0;
    /// Uniform between `min` and `max`, both included (either order).
    [[nodiscard]] virtual float Range(float min, float max) = 0;
    /// Uniform in [0, count); std::invalid_argument when count is not positive.
    [[nodiscard]] virtual std::int32_t NextInt(std::int32_t count) = 0;
};

/// The core library's generator (xoshiro128** seeded through SplitMix64): small, fast and of good statistical
/// quality, not for secrets. The same seed gives the same numbers on every machine.
class Random final : public IRandom {
public:
    explicit Random(std::uint64_t seed);

    [[nodiscard]] float Value() override;
    [[nodiscard]] float Range(float min, float max) override;
    [[nodiscard]] std::int32_t NextInt(std::int32_t count) override;
    /// The next raw 32 bits.
    [[nodiscard]] std::uint32_t NextUInt32();

private:
    mox::core::SeededRandom _generator;
};

} // namespace Runtime
