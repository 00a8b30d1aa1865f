/*
 * Draws all its numbers from one seeded generator, so the order of calls decides which number each
 * caller gets.
 */
#include "runtime/Random.h"

#include <cmath>
#include <stdexcept>

namespace Runtime {

Random::Random(std::uint64_t seed) : _generator(seed) {}

std::uint32_t Random::NextUInt32() { return _generator.NextBits(); }

float Random::Value() { return _generator.NextUnit(); }

float Random::Range(float min, float max) {
    // std::lerp gives exactly `min` at 0 and exactly `max` at 1.
    return std::lerp(min, max, Value());
}

std::int32_t Random::NextInt(std::int32_t count) {
    // Checked before the generator is touched, so a rejected call uses up no number.
    if (count <= 0) throw std::invalid_argument("Random::NextInt needs a positive count");
    return _generator.NextInt(count);
}

} // namespace Runtime
