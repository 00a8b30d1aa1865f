#pragma once
/// The background of a level: groups of layers that follow the battle camera at their own speed
/// and wrap round as endless strips, so that no edge of the scenery is ever in view. A scenery
/// template's root carries the holder with the scenery's camera values; each group is an object
/// whose children are the copies of one strip, side by side, each a sprite (x pivot at its centre).
/// A group with multiplier 1 travels with the camera (the sky), 0 stays with the lane, and values
/// between make the middle distance slide by slower than the ground.
///
/// A scenery serves every level of its chapter and keeps what changes from level to level (the
/// light, a set of props) as groups that name the levels they are shown on.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/scene/Component.h"

namespace Game::Battle {

class WarfrayParallaxGroup final : public Engine::Component {
public:
    /// One copy of the strip.
    struct ParallaxInfo {
        Engine::Ref<Engine::SceneObject> Parallax;
        Engine::Ref<Engine::SpriteRenderer> Renderer;
        /// The copy's width in scene units.
        float SpaceInWorld = 0;
    };

    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayParallaxGroup"; }

    /// How far the layers move per unit of camera movement.
    float ParallaxEffectMultiplier = 1;
    /// A constant drift, in scene units per second (clouds).
    float ParallaxLayerMovement = 0;
    /// The levels of the chapter (1 is the first) on which the group is shown; empty: every level.
    std::vector<std::int32_t> Levels;

    [[nodiscard]] bool ShownOn(std::int32_t level) const;

    /// Starts following `camera` from where it stands now; measures the copies.
    void SetUp(Engine::Ref<Engine::Camera> camera);

    [[nodiscard]] const std::vector<ParallaxInfo>& Layers() const noexcept { return _parallaxes; }
    /// The summed width of every copy but the last: how far the camera may get from a copy
    /// before it jumps to the other end of the strip.
    [[nodiscard]] float Boundary() const noexcept { return _boundary; }

protected:
    /// After the frame's updates, so after the camera moved.
    void LateUpdate() override;

private:
    std::vector<ParallaxInfo> _parallaxes;
    Engine::Ref<Engine::Camera> _camera;
    glm::vec2 _lastCameraPosition{0, 0};
    float _boundary = 0;
};

class WarfrayParallaxHolder final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayParallaxHolder"; }

    /// The scenery's camera values (see WarfrayCamera::SetUp).
    float DefaultCameraY = -3;
    float MaxCameraZoomOut = 5;
    float ZoomedOutYOffset = 1.7f;

    /// Shows the groups meant for `level` of the chapter and hides the others.
    void ShowLevel(std::int32_t level);
    /// Sets every group of the scenery, in hierarchy order, to follow `camera`.
    void SetParallax(Engine::Ref<Engine::Camera> camera);

    [[nodiscard]] const std::vector<Engine::Ref<WarfrayParallaxGroup>>& Groups() const noexcept {
        return _parallaxes;
    }

private:
    std::vector<Engine::Ref<WarfrayParallaxGroup>> _parallaxes;
};

} // namespace Game::Battle
