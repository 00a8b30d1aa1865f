#include "ui/screens/summon/SummoningScene.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"

namespace Game::UI::Windows {

std::string SummoningScene::TroopAddress(std::int32_t unitId) {
    return "troop_player_1_" + std::to_string(unitId);
}

Runtime::Task<> SummoningScene::Open(std::int32_t unitId) {
    DestroyModel();
    // The stage is lit at once, so the portal glows while the troop's rig loads.
    Owner().SetActive(true);
    const std::string address = TroopAddress(unitId);
    Engine::Ref<Engine::SceneObject> model = co_await LoadModel(address);
    if (!model) throw Engine::ContentError("No summoning model for '" + address + "'");
    // A flyer hovers high over its shadow, out of the small stage's frame: it comes down to hover
    // just over the disc, its shadow staying on it.
    if (model->Find(FlyerShadowChild))
        if (Engine::SceneObject* rig = model->Find(RigChild))
            rig->SetLocalPosition(rig->LocalPosition() - glm::vec2(0, HoverLowering));
    Trigger(summon, SpawnTrigger);
    if (Engine::ParticleSystem* burst = _burst.Get()) {
        burst->Clear();
        burst->Play();
    }
    // Out of sight for the frame in which the clip's first pose is applied.
    co_await _loop->NextFrame();
    if (!model) co_return;
    _landingLeft = LandingSeconds;
    Update();
}

void SummoningScene::Update() {
    Engine::SceneObject* model = _unitInstance.Get();
    if (!model || _landingLeft <= 0) return;
    _landingLeft = std::max(0.0f, _landingLeft - static_cast<float>(_loop->DeltaTime()));
    // Eased in: it falls faster and faster and stops dead on the floor, as a drop does.
    const float t = 1 - _landingLeft / LandingSeconds;
    const float fall = 1 - t * t;
    const float top = _camera ? _camera->OrthographicSize * 2 : 2;
    model->SetLocalPosition({0, top * fall});
    if (Engine::SceneObject* glow = _glow.Get()) {
        glow->SetActive(true);
        const float flare = _landingLeft > 0 ? 0.4f + 0.6f * t : 1.0f;
        glow->SetLocalScale({flare, flare});
    }
}

Runtime::Task<> SummoningScene::Close() {
    DestroyModel();
    _landingLeft = 0;
    co_await _loop->NextFrame();
    Owner().SetActive(false);
}

void SummoningScene::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SummoningScene>("SummoningScene", [](Engine::FieldList<SummoningScene>& f) {
        AddStudioFields(f);
        f.Add("burst", &SummoningScene::_burst);
        f.Add("glow", &SummoningScene::_glow);
    });
}

} // namespace Game::UI::Windows
