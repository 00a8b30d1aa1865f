#pragma once
/// Lets named atlases go while a canvas is switched off, and puts them back when it draws again:
/// the menus' own art (the base, the summon studio) is not held through a battle that hides them.
/// Every image, sprite renderer and particle system under `Roots` whose sprite comes from one of
/// `Atlases` gives it up when `Canvas` goes off; when it comes back on, the atlases are loaded
/// again behind the frames and each of them gets its sprite back, unless it was given another
/// one meanwhile.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "runtime/Task.h"

namespace Engine {

class HiddenArtRelease final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "HiddenArtRelease"; }
    void Construct(AssetLoader& loader) { _loader = &loader; }

    Ref<Canvas> Canvas;
    std::vector<std::string> Atlases;
    std::vector<Ref<SceneObject>> Roots;

    /// The sprites now let go, waiting for the canvas to draw again.
    [[nodiscard]] std::size_t HeldBack() const noexcept { return _held.size(); }

    static void Register(ComponentRegistry& registry);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class Kind : std::uint8_t {
        Image,
        SpriteRenderer,
        Particles
    };
    struct Held {
        Ref<Component> Target;
        Kind Type;
        std::string Atlas;
        std::string Sprite;
    };

    void LetGo();
    Runtime::Task<> Restore(std::uint32_t generation);
    [[nodiscard]] bool Named(const SpritePtr& sprite) const;
    static const SpritePtr& SpriteOf(Component& target, Kind kind);
    static void SetSpriteOf(Component& target, Kind kind, SpritePtr sprite);

    AssetLoader* _loader = nullptr;
    std::vector<Held> _held;
    bool _shown = true;
    std::uint32_t _generation = 0;
    Runtime::TaskGroup _restores;
};

} // namespace Engine
