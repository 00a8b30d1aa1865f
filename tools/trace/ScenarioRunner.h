#pragma once
/// Runs one battle described as data: a scenario gives the lane and both sides and a list of
/// steps, and the answer holds one result per step. This is the whole of varnox-trace, kept apart
/// from its main() so that the simulation's tests can run scenarios too.
///
///     {"Map": MapSettings, "Left": PlayerGameData, "Right": PlayerGameData, "Steps": [step, ...]}
///
///     ["bases"]                 true
///     ["general", team]         whether a general was spawned
///     ["spawn", team, index]    the SpawnResult
///     ["upgrade", team]         the BaseUpgradeResult
///     ["ability", team]         whether it fired, given that side's own general
///     ["tick", milliseconds]    the FrameData
///
/// Spawn cooldowns read a clock that starts at 2000-01-01 00:00 and that each tick moves on by
/// its span, exactly; a tick's seconds are its 100-ns ticks divided by 1e7.
#include "trace/JsonFields.h"

#include <string>
#include <string_view>

namespace mox::trace {

/// The cooldown clock's start, 2000-01-01 00:00, in 100-ns ticks since 0001-01-01.
inline constexpr std::int64_t ClockStartTicks = 630'822'816'000'000'000;

/// The answer to one parsed scenario: an array with one result per step. A scenario of the wrong
/// shape answers {"error": text} and runs nothing. A step the battle cannot take (a broken set-up
/// that stops a tick) ends the array with {"error": text} in its place; later steps do not run.
Json RunScenario(const Json& scenario);

/// One line of input to one line of output (without the newline); never throws.
std::string RunScenarioLine(std::string_view line);

} // namespace mox::trace
