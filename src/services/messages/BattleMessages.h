#pragma once
/// The battle runner's announcements that the services below it hear (the tutorial director
/// follows the first battle step by step). The runner publishes them; the battle presentation
/// aliases them in its classes. Class messages travel as shared pointers to const records.
#include "battle/simulation/Simulation.h"
#include "battle/simulation/StartGameCommand.h"
#include "battle/simulation/UnitData.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <memory>

namespace Game::Battle {

/// A battle has started. Aliased as WarfrayStarted.
struct WarfrayStarted {
    std::shared_ptr<const Shared::Simulation::Commands::StartGameCommand> StartGameCommand;
};

/// A side's base went up a level.
struct BaseLevelUpgraded {
    Shared::Simulation::Entities::Team Team = Shared::Simulation::Entities::Team::None;
    /// The new level index.
    std::int32_t Level = 0;
    bool IsMax = false;
    std::int32_t MaxEnergy = 0;
};

/// A general's ability fired.
struct SpecialAbilityActivated {
    Shared::Simulation::Entities::SpecialAbility AbilityUsed =
        Shared::Simulation::Entities::SpecialAbility::None;
    Shared::Simulation::Entities::UnitSpawnSetup SpawnSetup;
};

/// One unit entered the battle (both bases at set-up included). A class message: brokers carry
/// UnitSpawnMessage. Aliased as BattleUnitView::UnitSpawnData.
struct UnitSpawnData {
    Shared::Simulation::Entities::UnitId Id;
    Shared::Simulation::Commands::UnitVisualSetup VisualSetup;
    Shared::Simulation::Entities::UnitSpawnSetup Setup;
};
using UnitSpawnMessage = std::shared_ptr<const UnitSpawnData>;

/// One tick's report, shared with every subscriber. Aliased as Simulation::FrameData.
using FrameDataMessage = std::shared_ptr<const Shared::Simulation::Simulation::FrameData>;

} // namespace Game::Battle
