/*
 * Tallies the energy a battle spends, one entry per troop id, and sums the entries on demand.
 */
#include "battle/runner/BattleRunnerMessages.h"

#include <algorithm>

namespace Game::Battle {

void LevelStats::AddTroopEnergy(std::int32_t id, std::int32_t energyCost) {
    const auto entry =
        std::ranges::find_if(EnergyUsedTroops, [id](const auto& troop) { return troop.Id == id; });
    // Id 3 spawned twice at 10 energy gives one entry of 20, not two.
    if (entry != EnergyUsedTroops.end())
        entry->Energy += energyCost;
    else
        EnergyUsedTroops.push_back({.Id = id, .Energy = energyCost});
}

std::int32_t LevelStats::GetTroopTotalEnergy() const {
    std::int32_t total = 0;
    for (const auto& troop : EnergyUsedTroops)
        total += troop.Energy;
    return total;
}

} // namespace Game::Battle
