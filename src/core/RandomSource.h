#pragma once
/// Where the core library's random choices come from. Code is handed a source and never seeds
/// one from the clock, so a test or a replay decides every draw.
#include <cstdint>

namespace mox::core {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// Uniform in [0, exclusiveMax); exclusiveMax is at least 1.
    virtual std::int32_t NextInt(std::int32_t exclusiveMax) = 0;
    /// Uniform in [0, 1], both ends included (the engine's random value).
    virtual float NextUnit() = 0;
};

/// A small, fast generator (xoshiro128**), seeded explicitly.
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::int32_t NextInt(std::int32_t exclusiveMax) override;
    float NextUnit() override;
    /// 32 uniform bits.
    std::uint32_t NextBits();

private:
    std::uint32_t _state[4];
};

/// The process-wide generator for code that has no source of its own; main thread only.
/// It starts from a fixed seed until SeedDefaultRandom is called.
IRandomSource& DefaultRandom();
void SeedDefaultRandom(std::uint64_t seed);

} // namespace mox::core
