/*
 * Works out the size and position of canvas rectangles from their anchors, and answers where they
 * lie on the canvas. Setters store a value and mark the layout dirty; the sizes follow in a later
 * layout pass. Layout or LayoutDriven sets an object's own size and position, then LayoutChildren
 * goes down the tree, handing over to an enabled LayoutGroup where there is one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

RectTransform& RectTransform::On(SceneObject& object) {
    // The object keeps a pointer to its RectTransform, so repeated calls return the same one
    // instead of adding a second.
    if (object._rect) return *object._rect;
    auto& rect = object.AddComponent<RectTransform>();
    object._rect = &rect;
    return rect;
}

void RectTransform::Awake() {}
void RectTransform::OnDestroy() {}

void RectTransform::MarkDirty() {
    GetWorld().Extension<UiSystem>().MarkLayoutDirty(&Owner());
    GetWorld().MarkVisualChanged();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == AnchorMin && max == AnchorMax) return;
    AnchorMin = min;
    AnchorMax = max;
    MarkDirty();
}
void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == Pivot) return;
    Pivot = pivot;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (position == AnchoredPosition) return;
    AnchoredPosition = position;
    MarkDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == SizeDelta) return;
    SizeDelta = size;
    MarkDirty();
}
void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    AnchoredPosition = {0, 0};
    SizeDelta = {0, 0};
    MarkDirty();
}

void RectTransform::Layout(const Box& parent) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 refMin = parent.Min + parentSize * AnchorMin;
    const glm::vec2 refMax = parent.Min + parentSize * AnchorMax;
    // SizeDelta is added to the span between the anchors: in a parent 400 wide, anchors 0 and 1
    // with -20 give 380, while equal anchors make it the size itself. A negative result becomes 0.
    _size = glm::max(refMax - refMin + SizeDelta, glm::vec2(0));
    const glm::vec2 pivotAt = refMin + (refMax - refMin) * Pivot + AnchoredPosition;
    Owner().SetLocalPosition(pivotAt);
    LayoutChildren();
}

// Ignores anchors, AnchoredPosition and SizeDelta and leaves them unchanged, so they apply again
// once no group drives this rectangle.
void RectTransform::LayoutDriven(glm::vec2 pivotPosition, glm::vec2 size) {
    _size = glm::max(size, glm::vec2(0));
    Owner().SetLocalPosition(pivotPosition);
    LayoutChildren();
}

void RectTransform::LayoutChildren() {
    SceneObject& owner = Owner();
    if (Group && Group->IsActiveAndEnabled()) {
        Group->Arrange(*this);
        return;
    }
    // Read after the callers have set the new size, as the children's anchors are resolved against
    // this box.
    const Box box = LocalBox();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.Child(i);
        if (child.ActiveSelf() && child.Rect() && !child.IsDestroying()) child.Rect()->Layout(box);
    }
}

Box RectTransform::CanvasBox() const {
    const Box local = LocalBox();
    const glm::mat3& m = Owner().WorldMatrix();
    // Starts inside out so that the first corner sets both ends. For a turned rectangle the result
    // is the upright box around it: a 100x100 square turned by 45 degrees gives about 141x141.
    Box out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (glm::vec2 corner :
         {local.Min, glm::vec2(local.Max.x, local.Min.y), local.Max, glm::vec2(local.Min.x, local.Max.y)}) {
        const glm::vec3 p = m * glm::vec3(corner, 1);
        out.Min = glm::min(out.Min, glm::vec2(p));
        out.Max = glm::max(out.Max, glm::vec2(p));
    }
    return out;
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 point) const {
    const glm::mat3& m = Owner().WorldMatrix();
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (det == 0) return false; // scaled to nothing
    // Testing in local space follows the rectangle's real outline when turned, where CanvasBox
    // would also take in the empty corners. The inverse needs the non-zero determinant checked
    // above.
    const glm::vec3 local = glm::inverse(m) * glm::vec3(point, 1);
    return LocalBox().Contains({local.x, local.y});
}

} // namespace Engine
