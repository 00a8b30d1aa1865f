#include "ui/screens/pvp/PvpComponents.h"

#include "ui/screens/pvp/PvpBonusWindow.h"

namespace Game::UI::Windows::Pvp {

void RegisterPvpComponents(Engine::ComponentRegistry& registry) {
    registry.Register<PvpBonusWindow>("PvpBonusWindow", [](Engine::FieldList<PvpBonusWindow>&) {});
}

} // namespace Game::UI::Windows::Pvp
