/*
 * Passes one registry to the static Register of five component classes; a class left out of this
 * list is not registered by this call, however complete its own Register is.
 */
#include "ui/screens/base/BaseComponents.h"

#include "ui/screens/base/AchievementRoadWindow.h"
#include "ui/screens/base/BaseWindow.h"
#include "ui/screens/base/RewardWindow.h"
#include "ui/screens/research/ResearchInfo.h"

namespace Game::UI::Windows {

void RegisterBaseComponents(Engine::ComponentRegistry& registry) {
    BaseButtonItem::Register(registry);
    BaseWindow::Register(registry);
    AchievementRoad::AchievementRoadWindow::Register(registry);
    RewardWindow::Register(registry);
    Troops::ResearchInfo::Register(registry);
}

} // namespace Game::UI::Windows
