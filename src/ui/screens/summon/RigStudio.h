#pragma once
/// What the hero tower and the summoning scene share: a small studio off to the side of the
/// battle's lane in which one menu model (a battle rig, by its visual address) stands in front of
/// a camera of its own, and the picture that camera draws for the interface (RenderTexture).
///
/// The studio holds at most one model, under `_unitHolder`. A model is made from the unit visual
/// cache's templates, so the rigs and their clips exist once, for the battle and the menus alike.
/// Main thread only; after any co_await the model may be gone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace Game::Battle {
class WarfrayAddressableHolder;
}

namespace Game::UI::Windows {

class RigStudio : public Engine::Component {
public:
    /// The child of a rig's battle template that menus never show.
    static constexpr std::string_view HealthBarChild = "HealthBar_Unit";
    /// Where a new model waits, out of every camera's sight, while its first pose is applied.
    static constexpr float OffstageHeight = 100;

    void Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader,
                   Battle::WarfrayAddressableHolder& visuals);

    /// The studio's picture, for the image that shows it; null until acquired and after Release.
    [[nodiscard]] Engine::RenderTexture* Picture() const noexcept { return _picture.Get(); }
    /// Shows the studio's picture on `image` (making the picture when there is none).
    void ShowOn(Engine::Image& image);
    /// Frees the picture; the next ShowOn makes a new one.
    void ReleasePicture();

    /// The current model, or null.
    [[nodiscard]] Engine::SceneObject* UnitInstance() const noexcept { return _unitInstance.Get(); }
    /// The current model's animator, or null.
    [[nodiscard]] Engine::Animator* UnitAnimator() const noexcept { return _animator.Get(); }

protected:
    /// Destroys the current model, if any, and forgets it.
    void DestroyModel();
    /// Makes the model of `address` under the holder, off stage, without its health bar, and
    /// remembers it and its animator in place of the current one. Null when the address has no
    /// visual or its template cannot be made (the visual cache logs it), and when another load or
    /// DestroyModel came after this one began (the later request wins).
    Runtime::Task<Engine::Ref<Engine::SceneObject>> LoadModel(std::string address);
    /// Sets `trigger` on the model's animator; a controller that has no such trigger gets
    /// `fallback` (a trigger too), and with neither it plays its default state from the start.
    void Trigger(std::string_view trigger, std::string_view fallback = {});

    /// Registers the scene fields every studio has: camera, unitHolder, picture.
    template <class T>
    static void AddStudioFields(Engine::FieldList<T>& f) {
        f.Add("camera", &T::_camera);
        f.Add("unitHolder", &T::_unitHolder);
        f.Add("picture", &T::_picture);
    }

    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    Battle::WarfrayAddressableHolder* _visuals = nullptr;

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::SceneObject> _unitHolder;
    Engine::Ref<Engine::RenderTexture> _picture;
    Engine::Ref<Engine::SceneObject> _unitInstance;
    Engine::Ref<Engine::Animator> _animator;
    std::uint64_t _generation = 0;
};

} // namespace Game::UI::Windows
