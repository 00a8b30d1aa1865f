/*
 * Scrolls the background strips along with the camera and wraps them round. WarfrayParallaxHolder
 * switches its groups on or off per level and hands each one the camera;
 * WarfrayParallaxGroup::SetUp then measures its child sprites and notes where the camera stands.
 * From then on LateUpdate shifts the copies by the camera's x movement since the previous frame,
 * so a group without a camera stays still.
 */
#include "battle/presentation/WarfrayParallaxHolder.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Game::Battle {

namespace {

/// A copy's width in scene units: its sprite's width as drawn, scale included.
float WidthInWorld(const Engine::SpriteRenderer& renderer) {
    const Engine::SpritePtr& sprite = renderer.GetSprite();
    if (!sprite) return 0;
    const glm::mat3& world = renderer.Owner().WorldMatrix();
    // The length of the matrix's first column is the x scale, whatever the rotation: a sprite 4
    // wide under scale 3 measures 12.
    return sprite->Size().x * std::hypot(world[0][0], world[0][1]);
}

} // namespace

bool WarfrayParallaxGroup::ShownOn(std::int32_t level) const {
    return Levels.empty() || std::find(Levels.begin(), Levels.end(), level) != Levels.end();
}

void WarfrayParallaxGroup::SetUp(Engine::Ref<Engine::Camera> camera) {
    _camera = camera;
    _lastCameraPosition = camera ? camera->Owner().WorldPosition() : glm::vec2(0, 0);
    _parallaxes.clear();
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Engine::SceneObject& child = Owner().Child(i);
        auto* renderer = child.GetComponent<Engine::SpriteRenderer>();
        if (!renderer) continue;
        _parallaxes.push_back(
            {.Parallax = &child, .Renderer = renderer, .SpaceInWorld = WidthInWorld(*renderer)});
    }
    _boundary = 0;
    // Writing i + 1 < size keeps an empty strip from wrapping the unsigned count. Three copies 20
    // wide give 40.
    for (std::size_t i = 0; i + 1 < _parallaxes.size(); ++i)
        _boundary += _parallaxes[i].SpaceInWorld;
}

void WarfrayParallaxGroup::LateUpdate() {
    Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const glm::vec2 cameraPosition = camera->Owner().WorldPosition();
    const float dx = cameraPosition.x - _lastCameraPosition.x;
    if (dx == 0 && ParallaxLayerMovement == 0) return;
    const float step = dx * ParallaxEffectMultiplier + ParallaxLayerMovement * GetWorld().Time().Delta;
    // Half the view's width on a 2:1 window: 10 units at size 5.
    const float halfWidth = 2 * camera->OrthographicSize;
    for (ParallaxInfo& layer : _parallaxes) {
        Engine::SceneObject* object = layer.Parallax.Get();
        if (!object) continue;
        glm::vec2 position = object->WorldPosition();
        position.x += step;
        // A copy that falls too far behind the camera jumps over the others to the side the camera
        // is heading, so that the strip never ends.
        const float d = cameraPosition.x - position.x;
        const float sign = d >= 0 ? 1.0f : -1.0f;
        // With three copies 20 wide and halfWidth 10, a copy 32 behind the camera gives 42 >= 40
        // and moves 60 ahead, landing 28 in front.
        if (std::abs(d + sign * halfWidth) >= _boundary)
            position.x += sign * (_boundary + layer.SpaceInWorld);
        object->SetWorldPosition(position);
    }
    _lastCameraPosition = cameraPosition;
}

void WarfrayParallaxHolder::ShowLevel(std::int32_t level) {
    std::vector<WarfrayParallaxGroup*> groups;
    Owner().GetComponentsInChildren(groups, true);
    for (WarfrayParallaxGroup* group : groups)
        group->Owner().SetActive(group->ShownOn(level));
}

void WarfrayParallaxHolder::SetParallax(Engine::Ref<Engine::Camera> camera) {
    std::vector<WarfrayParallaxGroup*> groups;
    Owner().GetComponentsInChildren(groups, true);
    _parallaxes.assign(groups.begin(), groups.end());
    for (const Engine::Ref<WarfrayParallaxGroup>& group : _parallaxes)
        group->SetUp(camera);
}

} // namespace Game::Battle
