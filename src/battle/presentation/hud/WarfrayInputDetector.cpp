#include "battle/presentation/hud/WarfrayInputDetector.h"

#include <glm/geometric.hpp>

#include <utility>

#include "battle/presentation/WarfrayCamera.h"
#include "engine/scene/World.h"

namespace Game::Battle::Hud {

namespace {
/// The mouse is pointer 0; fingers count from 1.
bool IsFinger(int id) { return id > 0; }
} // namespace

float WarfrayInputDetector::PixelsPerUnit() const { return GetWorld().Extension<Engine::UiSystem>().Scale(); }

WarfrayInputDetector::Touch* WarfrayInputDetector::Find(int id) {
    if (_touch0 && _touch0->Id == id) return &*_touch0;
    if (_touch1 && _touch1->Id == id) return &*_touch1;
    return nullptr;
}

void WarfrayInputDetector::OnBeginDrag(const Engine::PointerInfo& pointer) {
    // The drag starts once the pointer has moved a little; its first OnDrag brings the whole move.
    const Touch touch{.Id = pointer.Id, .Position = pointer.Position};
    if (!_touch0)
        _touch0 = touch;
    else if (!_touch1 && IsFinger(pointer.Id) && IsFinger(_touch0->Id)) {
        _touch1 = touch;
        _touch0->PendingX = 0;
    }
}

void WarfrayInputDetector::OnDrag(const Engine::PointerInfo& pointer, glm::vec2 delta) {
    Touch* touch = Find(pointer.Id);
    if (!touch) return;
    const glm::vec2 start = pointer.Position - delta;
    if (_touch0 && _touch1) {
        // Two fingers: the change of their distance zooms; spreading them zooms in.
        const Touch& other = touch == &*_touch0 ? *_touch1 : *_touch0;
        const float before = glm::distance(start, other.Position);
        const float now = glm::distance(pointer.Position, other.Position);
        touch->Position = pointer.Position;
        if (Listening()) _warfrayCamera->ZoomCamera(-(now - before) * PixelsPerUnit());
        return;
    }
    touch->Position = pointer.Position;
    float movement = delta.x;
    if (IsFinger(pointer.Id)) {
        if (!touch->Moved) {
            touch->Moved = true;
            touch->PendingX = delta.x;
            return;
        }
        movement += std::exchange(touch->PendingX, 0.0f);
    }
    // A drag to the right is a positive move: the battlefield follows the finger.
    if (Listening()) _warfrayCamera->MoveCamera(movement * PixelsPerUnit());
}

void WarfrayInputDetector::OnEndDrag(const Engine::PointerInfo& pointer) {
    if (_touch1 && _touch1->Id == pointer.Id) {
        _touch1.reset();
    } else if (_touch0 && _touch0->Id == pointer.Id) {
        _touch0 = _touch1;
        _touch1.reset();
    }
}

void WarfrayInputDetector::OnScroll(float wheel) {
    if (Listening()) _warfrayCamera->ZoomCamera(-wheel * WheelZoomStep);
}

} // namespace Game::Battle::Hud
