#pragma once
/// The rectangle of a canvas element, placed against its parent's rectangle by anchors (0..1 of
/// the parent, from the bottom left), a pivot (0..1 of its own size) and an offset. With both
/// anchors equal the element has a fixed size (`SizeDelta`); with them apart it stretches, and
/// `SizeDelta` is added to the stretched size. The layout sets the object's local position to the
/// pivot's place in the parent, so rotation and scale of the object turn and grow about the pivot.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Graphic;
class LayoutGroup;

/// An axis-aligned rectangle in some space: min and max corners.
struct Box {
    glm::vec2 Min{0, 0};
    glm::vec2 Max{0, 0};
    [[nodiscard]] glm::vec2 Size() const { return Max - Min; }
    [[nodiscard]] glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
};

class RectTransform final : public Component {
public:
    RectTransform() = default;

    [[nodiscard]] std::string_view TypeName() const override { return "RectTransform"; }

    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0, 0};
    glm::vec2 SizeDelta{100, 100};

    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    /// Anchors spread over the whole parent, no offset.
    void Stretch();
    /// Call after writing the public fields directly.
    void MarkDirty();

    /// The laid-out size, in units.
    [[nodiscard]] glm::vec2 Size() const noexcept { return _size; }
    /// The rectangle about the pivot, in the object's own space.
    [[nodiscard]] Box LocalBox() const noexcept { return {-_size * Pivot, _size * (glm::vec2(1) - Pivot)}; }
    /// The rectangle in canvas units (its bounding box when turned).
    [[nodiscard]] Box CanvasBox() const;
    /// Whether a canvas point lies inside the (possibly turned) rectangle.
    [[nodiscard]] bool ContainsCanvasPoint(glm::vec2 point) const;

    /// Places this element inside `parent` (the parent's local box) and lays its children out.
    void Layout(const Box& parent);
    /// Places this element at a size and pivot position chosen by a layout group.
    void LayoutDriven(glm::vec2 pivotPosition, glm::vec2 size);

    /// The rectangle of `object`, added when it has none.
    static RectTransform& On(SceneObject& object);

    // Cached by the components that draw or clip, so drawing does not search components.
    std::vector<Graphic*> Graphics;
    LayoutGroup* Group = nullptr;
    bool Clips = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LayoutChildren();
    glm::vec2 _size{100, 100};
};

} // namespace Engine
