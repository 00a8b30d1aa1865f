#include "battle/presentation/hud/HudComponents.h"

#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"

namespace Game::Battle::Hud {

void RegisterHudComponents(Engine::ComponentRegistry& registry) {
    registry.Register<WarfrayHud>("WarfrayHud", [](Engine::FieldList<WarfrayHud>&) {});
    registry.Register<UnitUnlocked>("UnitUnlocked", [](Engine::FieldList<UnitUnlocked>&) {});
}

} // namespace Game::Battle::Hud
