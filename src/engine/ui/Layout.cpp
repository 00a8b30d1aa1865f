/*
 * Places the children of an object in a row, column or grid, in child order. While enabled, a
 * group registers itself on its object's RectTransform, whose layout then calls Arrange instead of
 * laying the children out by their anchors. Arrange gives positions and sizes through
 * LayoutDriven, which continues down into each child's own children. With FitContent it first
 * resizes its own object, and that call comes back into Arrange to do the placing.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace Engine {

// Makes sure the object has a RectTransform, which OnEnable uses without a check.
void LayoutGroup::Awake() { RectTransform::On(Owner()); }
void LayoutGroup::OnEnable() {
    Owner().Rect()->Group = this;
    GetWorld().Extension<UiSystem>().MarkLayoutDirty(&Owner());
}
void LayoutGroup::OnDisable() {
    // The slot is cleared only while it still holds this group, so another group that has
    // registered since keeps its place.
    if (Owner().Rect() && Owner().Rect()->Group == this) Owner().Rect()->Group = nullptr;
    GetWorld().Extension<UiSystem>().MarkLayoutDirty(&Owner());
}

void LayoutGroup::Arrange(RectTransform& rect) {
    SceneObject& owner = Owner();
    std::vector<RectTransform*> children;
    children.reserve(owner.ChildCount());
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.Child(i);
        if (child.ActiveSelf() && !child.IsDestroying() && child.Rect()) children.push_back(child.Rect());
    }
    const float padL = Padding.x, padB = Padding.y, padR = Padding.z, padT = Padding.w;
    auto alignOffset = [](LayoutAlign align, float room) {
        return align == LayoutAlign::Start ? 0.0f : align == LayoutAlign::Center ? room * 0.5f : room;
    };
    const std::size_t n = children.size();
    const float gaps = n > 1 ? Spacing * static_cast<float>(n - 1) : 0.0f;

    if (Direction == LayoutDirection::Grid) {
        const int columns = std::max(1, Columns);
        // Rounds up so that a part-filled last row counts: 7 children in 3 columns give (7 + 2) /
        // 3 = 3 rows.
        const int rows =
            static_cast<int>((n + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
        // Each cell brings one spacing and the last is taken off again: 3 columns of 100 with
        // spacing 10 are 330 - 10 = 320 wide, plus padding. Fewer children than columns narrow the
        // content.
        const glm::vec2 content{
            padL + padR +
                static_cast<float>(std::min<std::size_t>(n, static_cast<std::size_t>(columns))) *
                    (CellSize.x + Spacing) -
                (n > 0 ? Spacing : 0),
            padT + padB + static_cast<float>(rows) * (CellSize.y + Spacing) - (rows > 0 ? Spacing : 0)};
        if (FitContent && !_fitting) {
            _fitting = true; // the new size lays the children out through this function again
            // The local position is kept, so the object grows or shrinks around its pivot. The
            // nested call has done the placing by the time this returns.
            rect.LayoutDriven(owner.LocalPosition(), {std::max(content.x, 0.0f), std::max(content.y, 0.0f)});
            _fitting = false;
            return;
        }
        const Box box = rect.LocalBox();
        for (std::size_t i = 0; i < n; ++i) {
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            const glm::vec2 topLeft{box.Min.x + padL + static_cast<float>(col) * (CellSize.x + Spacing),
                                    box.Max.y - padT - static_cast<float>(row) * (CellSize.y + Spacing)};
            RectTransform& child = *children[i];
            child.LayoutDriven(
                topLeft + glm::vec2(CellSize.x * child.Pivot.x, -CellSize.y * (1 - child.Pivot.y)), CellSize);
        }
        return;
    }

    const bool row = Direction == LayoutDirection::Row;
    auto mainOf = [&](glm::vec2 v) { return row ? v.x : v.y; };
    // Sums the children's SizeDelta, not their laid-out size, so room shared out in one pass is
    // not counted again in the next.
    float used = gaps;
    for (RectTransform* child : children)
        used += mainOf(child->SizeDelta);
    if (FitContent && !_fitting) {
        glm::vec2 size = rect.Size();
        (row ? size.x : size.y) = used + (row ? padL + padR : padT + padB);
        _fitting = true; // the new size lays the children out through this function again
        rect.LayoutDriven(owner.LocalPosition(), size);
        _fitting = false;
        return;
    }
    const Box box = rect.LocalBox();
    const float room = row ? box.Size().x - padL - padR : box.Size().y - padT - padB;
    const float across = row ? box.Size().y - padT - padB : box.Size().x - padL - padR;
    // Room 300 with two children of 100 and spacing 10 leaves 90, so each grows by 45. Nothing
    // then remains for Align to move; without ExpandChildren, Center would start at 45.
    const float extra = ExpandChildren && n > 0 ? std::max(0.0f, room - used) / static_cast<float>(n) : 0.0f;
    float cursor = alignOffset(Align, std::max(0.0f, room - used - extra * static_cast<float>(n)));
    for (RectTransform* child : children) {
        glm::vec2 size = child->SizeDelta;
        (row ? size.x : size.y) += extra;
        if (StretchAcross) (row ? size.y : size.x) = across;
        // Worked out after stretching, so a stretched child gets offset 0 under any alignment.
        const float crossOffset = alignOffset(AlignAcross, across - (row ? size.y : size.x));
        glm::vec2 topLeft;
        if (row)
            topLeft = {box.Min.x + padL + cursor, box.Max.y - padT - crossOffset};
        else
            topLeft = {box.Min.x + padL + crossOffset, box.Max.y - padT - cursor};
        // LayoutDriven takes the pivot's position, so the top left is moved right by the pivot's
        // share of the width and down by the share of the height above it.
        child->LayoutDriven(topLeft + glm::vec2(size.x * child->Pivot.x, -size.y * (1 - child->Pivot.y)),
                            size);
        cursor += mainOf(size) + Spacing;
    }
}

} // namespace Engine
