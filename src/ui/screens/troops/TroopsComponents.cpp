/*
 * Passes one registry to the window, the stats panel and the unit card in turn, so a single call
 * registers the screen's components.
 */
#include "ui/screens/troops/TroopsComponents.h"

#include "ui/screens/troops/StatsPanelView.h"
#include "ui/screens/troops/TroopsWindow.h"
#include "ui/screens/troops/UnitInfo.h"

namespace Game::UI::Windows::Troops {

void RegisterTroopsComponents(Engine::ComponentRegistry& registry) {
    TroopsWindow::Register(registry);
    StatsPanelView::Register(registry);
    UnitInfo::Register(registry);
}

} // namespace Game::UI::Windows::Troops
