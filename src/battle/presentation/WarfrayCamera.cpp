#include "battle/presentation/WarfrayCamera.h"

#include <algorithm>
#include <stdexcept>

#include <glm/mat3x3.hpp>

#include "engine/scene/SceneObject.h"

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

void WarfrayCamera::SetUp(double levelWidth, float defaultCameraY, float maxCameraZoomOut,
                          float zoomedOutYOffset) {
    Checked().OrthographicSize = DefaultOrthographicSize;
    _levelWidth = levelWidth;
    _lockCamera = levelWidth <= LockedLevelWidth;
    _defaultCameraYPos = defaultCameraY;
    _maxCameraZoomOut = std::min(maxCameraZoomOut, static_cast<float>(levelWidth * 0.25));
    _zoomedOutYOffset = zoomedOutYOffset;
    Owner().SetLocalPosition({static_cast<float>(LockedLevelWidth / 2), defaultCameraY});
    GetWorld().MarkVisualChanged();
}

glm::vec2 WarfrayCamera::GetEndPosition(glm::vec2 worldPosition) const {
    // The lane is laid out in the battle scene's space: bring the wanted point into it.
    glm::vec2 local = worldPosition;
    if (const Engine::SceneObject* parent = Owner().Parent()) {
        const glm::vec3 p = glm::inverse(parent->WorldMatrix()) * glm::vec3(worldPosition, 1);
        local = {p.x, p.y};
    }
    // The view is twice as wide as it is high: half its width is twice the orthographic size.
    const float halfWidth = 2 * Checked().OrthographicSize;
    const auto right = static_cast<float>(_levelWidth) - halfWidth;
    float x = local.x;
    if (x <= halfWidth)
        x = halfWidth;
    else if (x >= right)
        x = right;
    return {x, Owner().LocalPosition().y};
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
    target.Position = GetEndPosition(Owner().WorldPosition());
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
