/*
 * Turns a JSON scenario into calls on one simulation and collects their answers. It works in two
 * passes: ReadStep first turns the step arrays into typed Step values, and only once the whole
 * list has been read does RunScenario build the simulation and visit them in order. The simulation
 * and its clock are locals of RunScenario, so nothing carries over from one scenario to the next.
 * RunScenarioLine wraps this for text and turns exceptions into error objects.
 */
#include "trace/ScenarioRunner.h"

#include "battle/simulation/Simulation.h"
#include "trace/JsonFields.h"

#include <cmath>
#include <exception>
#include <string>
#include <variant>
#include <vector>

namespace mox::trace {

namespace {

using Shared::Simulation::Simulation;
using Shared::Simulation::Ticks;
using Shared::Simulation::Entities::Team;

// The step types carry arguments already read from JSON. A type added to Step also needs its own
// branch in RunScenario, or it lands in the last one, which reads Span.
struct SpawnBases {};
struct SpawnGeneral {
    Team Side;
};
struct SpawnTroop {
    Team Side;
    // Any 32-bit number passes the reading, negatives included; SpawnUnit's result tells what
    // became of it.
    std::int32_t Index;
};
struct UpgradeBase {
    Team Side;
};
struct FireAbility {
    Team Side;
};
struct TickFor {
    Ticks Span;
};
using Step = std::variant<SpawnBases, SpawnGeneral, SpawnTroop, UpgradeBase, FireAbility, TickFor>;

// Longest tick accepted: about 29,000 years, far below where milliseconds overflow the tick count.
constexpr double MaxTickMilliseconds = 9e14;

// One millisecond is 10,000 ticks of 100 ns: 16 gives 160,000 and 1.5 gives 15,000.
Ticks ReadSpan(const Json& json, const std::string& path) {
    if (!json.is_number()) throw JsonShapeError(path + ": the milliseconds must be a number");
    const double milliseconds = json.get<double>();
    // The negated comparison also turns away NaN. The limit has to be checked before converting:
    // 9e14 ms makes 9e18 ticks, which still fits 64 bits.
    if (!(milliseconds >= 0) || milliseconds > MaxTickMilliseconds)
        throw JsonShapeError(path + ": the milliseconds must lie between 0 and 9e14");
    // Whole numbers stay in integer arithmetic, because a double cannot hold every tick count
    // above 2^53.
    if (json.is_number_integer()) return Ticks{json.get<std::int64_t>() * 10'000};
    return Ticks{std::llround(milliseconds * 1e4)};
}

Step ReadStep(const Json& json, const std::string& path) {
    if (!json.is_array() || json.empty() || !json[0].is_string())
        throw JsonShapeError(path + ": a step is an array that starts with its name");
    const std::string name = json[0].get<std::string>();
    // `count` leaves out the step's name, so "spawn" with 2 wants an array of 3. Call it before
    // json[1] or json[2] is read, as those reads do not check the bounds.
    const auto arity = [&](std::size_t count, const char* usage) {
        if (json.size() != count + 1) throw JsonShapeError(path + ": \"" + name + "\" takes " + usage);
    };
    // A null team reads as Team::None, and a number is checked only against the enumeration's
    // underlying type, not its named values.
    const auto team = [&] {
        Team side = Team::None;
        FromJson(json[1], side, path + "[1]");
        return side;
    };
    if (name == "bases") {
        arity(0, "nothing more");
        return SpawnBases{};
    }
    if (name == "general") {
        arity(1, "a team");
        return SpawnGeneral{team()};
    }
    if (name == "spawn") {
        arity(2, "a team and an index");
        std::int32_t index = 0;
        FromJson(json[2], index, path + "[2]");
        return SpawnTroop{team(), index};
    }
    if (name == "upgrade") {
        arity(1, "a team");
        return UpgradeBase{team()};
    }
    if (name == "ability") {
        arity(1, "a team");
        return FireAbility{team()};
    }
    if (name == "tick") {
        arity(1, "milliseconds");
        return TickFor{ReadSpan(json[1], path + "[1]")};
    }
    throw JsonShapeError(path + ": unknown step \"" + name + "\"");
}

Json Error(const std::string& text) { return Json{{"error", text}}; }

} // namespace

Json RunScenario(const Json& scenario) {
    Simulation::GameData data;
    std::vector<Step> steps;
    try {
        if (!scenario.is_object()) throw JsonShapeError("scenario: expected an object");
        if (const auto map = scenario.find("Map"); map != scenario.end()) FromJson(*map, data.Map, "Map");
        if (const auto left = scenario.find("Left"); left != scenario.end())
            FromJson(*left, data.Left, "Left");
        if (const auto right = scenario.find("Right"); right != scenario.end())
            FromJson(*right, data.Right, "Right");
        if (const auto list = scenario.find("Steps"); list != scenario.end()) {
            if (!list->is_array()) throw JsonShapeError("Steps: expected an array");
            steps.reserve(list->size());
            for (std::size_t i = 0; i < list->size(); ++i)
                steps.push_back(ReadStep((*list)[i], "Steps[" + std::to_string(i) + "]"));
        }
    } catch (const JsonShapeError& error) {
        return Error(error.what());
    }

    // Declared before the simulation, whose clock function holds a reference to it, so it outlives
    // the simulation.
    Ticks now{ClockStartTicks};
    Simulation simulation(data, [&now] { return now; });
    auto results = Json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            results.push_back(std::visit(
                [&](const auto& step) -> Json {
                    using S = std::decay_t<decltype(step)>;
                    if constexpr (std::is_same_v<S, SpawnBases>) {
                        simulation.SpawnBases();
                        return true;
                    } else if constexpr (std::is_same_v<S, SpawnGeneral>) {
                        return simulation.SpawnGeneral(step.Side).has_value();
                    } else if constexpr (std::is_same_v<S, SpawnTroop>) {
                        return ToJson(simulation.SpawnUnit(step.Index, step.Side).Result);
                    } else if constexpr (std::is_same_v<S, UpgradeBase>) {
                        return ToJson(simulation.Upgrade(step.Side).Result);
                    } else if constexpr (std::is_same_v<S, FireAbility>) {
                        // The general comes from the side's own input; without one the set-up
                        // stays at its defaults.
                        Shared::Simulation::Entities::UnitSpawnSetup general;
                        if (const auto* input = simulation.GetSetups(step.Side).Data)
                            general.Data = input->General;
                        return simulation.ActivateAbility(step.Side, general);
                    } else {
                        // The clock moves only after the tick, so cooldowns read during it see the
                        // time at its start. A tick of 1000 ms then adds 10,000,000.
                        auto frame = simulation.Tick(step.Span);
                        now = Shared::Simulation::SaturatingAdd(now, step.Span);
                        return ToJson(*frame);
                    }
                },
                steps[i]));
        } catch (const std::exception& error) {
            // If the second of three steps throws, the array holds two entries: the first result
            // and this error.
            results.push_back(Error("Steps[" + std::to_string(i) + "]: " + error.what()));
            break;
        }
    }
    return results;
}

std::string RunScenarioLine(std::string_view line) {
    Json answer;
    try {
        const auto scenario = Json::parse(line);
        answer = RunScenario(scenario);
    } catch (const Json::parse_error& error) {
        // Parse errors are std::exceptions too, so this handler must come first to add its prefix.
        answer = Error(std::string("malformed JSON: ") + error.what());
    } catch (const std::exception& error) {
        answer = Error(error.what());
    }
    // Indent -1 keeps the answer on one line. This call stands outside the try, and an error text
    // can quote raw input bytes, so invalid UTF-8 is replaced rather than thrown on.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace mox::trace
