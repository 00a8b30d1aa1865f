/*
 * Builds the text form of a unit's handle, writing a side that has no listed name as its number.
 */
#include "values/BattleValues.h"

#include <string>

namespace Shared::Simulation::Entities {

std::string UnitId::ToString() const {
    const auto name = mox::core::EnumName(Team);
    return "Unit Team:" + (name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(Team))) +
           " Id:" + std::to_string(Id);
}

} // namespace Shared::Simulation::Entities
