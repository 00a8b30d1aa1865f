#include "battle/presentation/WarfrayCamera.h"

#include <algorithm>
#include <stdexcept>

#include <glm/mat3x3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace Game::Battle {

void WarfrayCamera::Awake() {
    if (!BattleCamera) BattleCamera = Owner().GetComponent<Engine::Camera>();
}

Engine::Camera& WarfrayCamera::Checked() const {
    Engine::Camera* camera = BattleCamera.Get();
    if (!camera) camera = Owner().GetComponent<Engine::Camera>();
    if (!camera) throw std::logic_error("the battle camera's object has no camera");
    return *camera;
}

float WarfrayCamera::OrthographicSize() const { return Checked().OrthographicSize; }

float WarfrayCamera::Aspect() const {
    const SDL_FRect screen = GetWorld().Extension<Engine::UiSystem>().Screen();
    const SDL_FRect& viewport = Checked().NormalizedViewport;
    const float height = screen.h * viewport.h;
    return height > 0 && screen.w * viewport.w > 0 ? screen.w * viewport.w / height : 2.0f;
}

void WarfrayCamera::SetUp(double levelWidth, float defaultCameraY, float maxCameraZoomOut,
                          float zoomedOutYOffset) {
    // Measured on the game's window: 2:1 gives the lane ten units either side of the camera at
    // the closest zoom, so that a level of 20 fits and a quarter of a level's width is its widest
    // zoom; narrower windows pan further, so that both bases can still be seen.
    const float aspect = Aspect();
    Checked().OrthographicSize = DefaultOrthographicSize;
    _levelWidth = levelWidth;
    _lockCamera = levelWidth <= 2 * DefaultOrthographicSize * aspect + 1e-4;
    _defaultCameraYPos = defaultCameraY;
    _maxCameraZoomOut = std::max(DefaultOrthographicSize,
                                 std::min(maxCameraZoomOut, static_cast<float>(levelWidth / (2 * aspect))));
    _zoomedOutYOffset = zoomedOutYOffset;
    // The start view shows the player's end of the lane.
    Owner().SetLocalPosition({0, defaultCameraY});
    Owner().SetLocalPosition(ClampToLane({0, defaultCameraY}, DefaultOrthographicSize));
    GetWorld().MarkVisualChanged();
}

glm::vec2 WarfrayCamera::ClampToLane(glm::vec2 local, float size) const {
    const float halfWidth = size * Aspect();
    const auto width = static_cast<float>(_levelWidth);
    float x = local.x;
    if (width <= 2 * halfWidth)
        x = width / 2;
    else
        x = std::clamp(x, halfWidth, width - halfWidth);
    return {x, Owner().LocalPosition().y};
}

glm::vec2 WarfrayCamera::GetEndPosition(glm::vec2 worldPosition) const {
    // The lane is laid out in the battle scene's space: bring the wanted point into it.
    glm::vec2 local = worldPosition;
    if (const Engine::SceneObject* parent = Owner().Parent()) {
        const glm::vec3 p = glm::inverse(parent->WorldMatrix()) * glm::vec3(worldPosition, 1);
        local = {p.x, p.y};
    }
    return ClampToLane(local, Checked().OrthographicSize);
}

void WarfrayCamera::MoveCamera(float xMovement) {
    if (xMovement == 0 || _lockCamera) return;
    const glm::vec2 wanted = Owner().WorldPosition() - glm::vec2(xMovement / DragPixelsPerUnit, 0);
    Owner().SetLocalPosition(GetEndPosition(wanted));
}

WarfrayCamera::ZoomTarget WarfrayCamera::GetEndOrthographicSize(float distance) const {
    const float size = Checked().OrthographicSize;
    const float wanted = distance / ZoomDistancePerUnit + size;
    ZoomTarget target;
    if (wanted <= DefaultOrthographicSize) {
        target.Size = DefaultOrthographicSize;
        target.Position.y = _defaultCameraYPos;
    } else if (wanted >= _maxCameraZoomOut) {
        target.Size = _maxCameraZoomOut;
        target.Position.y =
            _defaultCameraYPos + _maxCameraZoomOut - DefaultOrthographicSize - _zoomedOutYOffset;
    } else {
        const float range = _maxCameraZoomOut - DefaultOrthographicSize;
        const float f = range == 0 ? 0 : (wanted - DefaultOrthographicSize) / range;
        target.Size = wanted;
        target.Position.y = wanted + _defaultCameraYPos - DefaultOrthographicSize - f * _zoomedOutYOffset;
    }
    // Kept within the lane at the new size, so that zooming out near an end never shows past it.
    target.Position.x = ClampToLane(Owner().LocalPosition(), target.Size).x;
    return target;
}

void WarfrayCamera::ZoomCamera(float distance) {
    if (_lockCamera) return;
    const ZoomTarget target = GetEndOrthographicSize(distance);
    Checked().OrthographicSize = target.Size;
    Owner().SetLocalPosition(target.Position);
    GetWorld().MarkVisualChanged();
}

void WarfrayCamera::UpdateZPosition(float unitZPositionMultiplier) {
    Owner().SetLocalDepth(-3 - unitZPositionMultiplier);
}

} // namespace Game::Battle
