/*
 * Expands a 64-bit seed into four words of state, steps them for each draw and shapes the bits
 * into bounded integers or floats. Both shapes consume one stream, so the order of calls decides
 * later values. Reseeding the shared generator assigns in place, so references already handed out
 * follow the new sequence.
 */
#include "core/RandomSource.h"

#include <stdexcept>

namespace mox::core {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, because a shift by 32 is undefined.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

SeededRandom& DefaultGenerator() {
    static SeededRandom generator{0x5EED};
    return generator;
}

} // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t bits = SplitMix(seed);
        _state[i] = static_cast<std::uint32_t>(bits);
        _state[i + 1] = static_cast<std::uint32_t>(bits >> 32);
    }
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) // the one state xoshiro cannot leave
        _state[0] = 1;
}

std::uint32_t SeededRandom::NextBits() {
    const std::uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    // Taken before _state[1] is changed below; the later xor needs the old value.
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

std::int32_t SeededRandom::NextInt(std::int32_t exclusiveMax) {
    if (exclusiveMax < 1) throw std::invalid_argument("NextInt: the bound must be at least 1");
    // Lemire's multiply-and-reject: no modulo bias.
    const auto bound = static_cast<std::uint32_t>(exclusiveMax);
    std::uint64_t product = std::uint64_t{NextBits()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, 4 for a bound of 6; redrawing when low is under it leaves every
        // result equally many draws. It is always below bound, so the outer test usually saves the
        // division.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{NextBits()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

float SeededRandom::NextUnit() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1);
}

IRandomSource& DefaultRandom() { return DefaultGenerator(); }

void SeedDefaultRandom(std::uint64_t seed) { DefaultGenerator() = SeededRandom{seed}; }

} // namespace mox::core
