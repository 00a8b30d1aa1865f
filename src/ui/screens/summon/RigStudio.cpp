/*
 * Loads one menu model at a time under a holder and drives its animator and picture. LoadModel
 * runs across several awaits, so a shared request counter, also raised by DestroyModel, decides
 * whether a finished load may still take the stage. Construct has to come before LoadModel, which
 * throws without its services.
 */
#include "ui/screens/summon/RigStudio.h"

#include "battle/presentation/WarfrayAddressableHolder.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "runtime/Log.h"

namespace Game::UI::Windows {

void RigStudio::Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader,
                          Battle::WarfrayAddressableHolder& visuals) {
    _loop = &loop;
    _loader = &loader;
    _visuals = &visuals;
}

void RigStudio::ShowOn(Engine::Image& image) {
    if (Engine::RenderTexture* picture = _picture.Get()) picture->ShowOn(image);
}

void RigStudio::ReleasePicture() {
    if (Engine::RenderTexture* picture = _picture.Get()) picture->Release();
}

void RigStudio::DestroyModel() {
    ++_generation; // a model still loading is not wanted any more
    if (Engine::SceneObject* model = _unitInstance.Get()) model->Destroy();
    _unitInstance = nullptr;
    _animator = nullptr;
}

Runtime::Task<Engine::Ref<Engine::SceneObject>> RigStudio::LoadModel(std::string address) {
    if (!_visuals || !_loader) throw Engine::ContentError(std::string(TypeName()) + " was not constructed");
    // Every call takes a new number: if this one holds 1 and a second call raises the counter to 2
    // during the awaits, the check after instantiating finds 1 != 2 and drops this model.
    const std::uint64_t request = ++_generation;
    co_await _visuals->PreloadUnitVisual(address);
    if (!_visuals->IsLoaded(address)) co_return nullptr;
    const std::optional<std::string> path = co_await _visuals->Catalogue().FindAsync(address);
    Engine::Ref<Engine::SceneObject> holder = _unitHolder;
    if (!path || !holder) co_return nullptr;
    Engine::Ref<Engine::SceneObject> model =
        co_await _loader->InstantiateAsync(*path, holder->GetScene(), holder);
    if (!model) co_return nullptr;
    if (request != _generation) {
        // Replaced or closed while it loaded: the newer request owns the stage.
        model->Destroy();
        co_return nullptr;
    }
    // The old model goes only once its successor exists, so a load that fails leaves it standing
    // unless the caller destroyed it first.
    if (Engine::SceneObject* old = _unitInstance.Get()) old->Destroy();
    model->SetLocalPosition({0, OffstageHeight});
    if (Engine::SceneObject* bar = model->Find(HealthBarChild)) bar->SetActive(false);
    _unitInstance = model;
    _animator = model->GetComponentInChildren<Engine::Animator>(true);
    co_return model;
}

void RigStudio::Trigger(std::string_view trigger, std::string_view fallback) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const auto* controller = animator->Controller.get();
    // Triggers are looked up first, so a name the controller lacks is never set; without a
    // controller nothing plays.
    if (controller && controller->Triggers.contains(trigger)) {
        animator->SetTrigger(trigger);
    } else if (controller && !fallback.empty() && controller->Triggers.contains(fallback)) {
        animator->SetTrigger(fallback);
    } else if (controller) {
        animator->Play(controller->DefaultState);
    }
}

} // namespace Game::UI::Windows
