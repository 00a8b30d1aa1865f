/*
 * Integer and unit draws come from separate queues, filled by the test beforehand, and an empty
 * queue throws instead of inventing a value.
 */
#pragma once
// A random source that plays back the draws a test scripts, and counts them.
#include "core/RandomSource.h"

#include <cstdint>
#include <deque>
#include <stdexcept>

namespace mox::core::testing {

class ScriptedRandom final : public IRandomSource {
public:
    std::deque<std::int32_t> Ints;
    std::deque<float> Units;
    int Draws = 0;

    std::int32_t NextInt(std::int32_t exclusiveMax) override {
        // Counted before the checks, so a draw that throws still shows in Draws.
        ++Draws;
        if (Ints.empty()) throw std::logic_error("no integer draw scripted");
        const std::int32_t value = Ints.front();
        Ints.pop_front();
        // The value has already left the queue here, so an out-of-bound draw is used up even
        // though it throws.
        if (value < 0 || value >= exclusiveMax) throw std::logic_error("scripted draw outside the bound");
        return value;
    }
    float NextUnit() override {
        ++Draws;
        if (Units.empty()) throw std::logic_error("no unit draw scripted");
        const float value = Units.front();
        Units.pop_front();
        return value;
    }
};

} // namespace mox::core::testing
