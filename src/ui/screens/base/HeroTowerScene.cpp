#include "ui/screens/base/HeroTowerScene.h"

#include <string>

namespace Game::UI::Windows {

std::string HeroTowerScene::GeneralAddress(std::int32_t unitId) {
    return "general_player_1_" + std::to_string(unitId);
}

Runtime::Task<> HeroTowerScene::Set(std::int32_t unitId) {
    if (_generalLoaded == unitId) {
        TryResetIdle();
        co_return;
    }
    DestroyModel();
    _generalLoaded = unitId;
    Engine::Ref<Engine::SceneObject> model = co_await LoadModel(GeneralAddress(unitId));
    if (!model) co_return;
    Trigger(idle);
    co_await _loop->NextFrame();
    if (model) model->SetLocalPosition({0, 0});
}

void HeroTowerScene::TryResetIdle() {
    if (_unitInstance && _animator) Trigger(idle);
}

void HeroTowerScene::Register(Engine::ComponentRegistry& registry) {
    registry.Register<HeroTowerScene>("HeroTowerScene",
                                      [](Engine::FieldList<HeroTowerScene>& f) { AddStudioFields(f); });
}

} // namespace Game::UI::Windows
