#include "battle/presentation/BattleComponents.h"

#include "battle/presentation/Warfray.h"

namespace Game::Battle {

void RegisterBattleComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Warfray>("Warfray", [](Engine::FieldList<Warfray>&) {});
}

} // namespace Game::Battle
