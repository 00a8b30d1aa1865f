/*
 * Passes the registry on to PvpBonusWindow, which adds its own fields.
 */
#include "ui/screens/pvp/PvpComponents.h"

#include "ui/screens/pvp/PvpBonusWindow.h"

namespace Game::UI::Windows::Pvp {

void RegisterPvpComponents(Engine::ComponentRegistry& registry) { PvpBonusWindow::Register(registry); }

} // namespace Game::UI::Windows::Pvp
