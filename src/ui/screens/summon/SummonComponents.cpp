/*
 * Passes one registry to the Register of each summon component in turn; a component left out of
 * this list is not registered here.
 */
#include "ui/screens/summon/SummonComponents.h"

#include "ui/screens/base/HeroTowerScene.h"
#include "ui/screens/summon/SummoningScene.h"
#include "ui/screens/summon/UnitSummonWindow.h"

namespace Game::UI::Windows {

void RegisterSummonComponents(Engine::ComponentRegistry& registry) {
    SummoningScene::Register(registry);
    HeroTowerScene::Register(registry);
    Summon::UnitSummonWindow::Register(registry);
}

} // namespace Game::UI::Windows
