/*
 * Swaps the general shown in the tower: an id other than the remembered one destroys the old
 * model, loads the new one by address, triggers idle and, a frame later, shifts it by its feet. A
 * repeated id only returns the model to idle.
 */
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
    // A general's rig stands on top of its fort: its "Stand" goes onto the tower's floor instead.
    glm::vec2 feet{0, 0};
    if (const Engine::SceneObject* stand = model->Find(StandChild))
        feet = stand->WorldPosition() - model->WorldPosition();
    Trigger(idle);
    co_await _loop->NextFrame();
    // Feet 3 units above the model's origin give (0, 3), so the model goes to (0, -3). It is
    // tested again because it may have gone during the awaited frame.
    if (model) model->SetLocalPosition(-feet);
}

void HeroTowerScene::TryResetIdle() {
    if (_unitInstance && _animator) Trigger(idle);
}

void HeroTowerScene::Register(Engine::ComponentRegistry& registry) {
    registry.Register<HeroTowerScene>("HeroTowerScene",
                                      [](Engine::FieldList<HeroTowerScene>& f) { AddStudioFields(f); });
}

} // namespace Game::UI::Windows
