#include "ui/framework/extensions/BoundsExtensions.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace mox::core::extensions {

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 min = Min(), max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

Corners GetCorners(const Bounds& box) {
    const glm::vec3 c = box.Center, e = box.Extents;
    return {glm::vec3(c.x + e.x, c.y - e.y, 0), glm::vec3(c.x - e.x, c.y - e.y, 0),
            glm::vec3(c.x - e.x, c.y + e.y, 0), glm::vec3(c.x + e.x, c.y + e.y, 0)};
}

Bounds InternalGetBounds(const Corners& corners, const glm::mat4& matrix) {
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(-std::numeric_limits<float>::max());
    for (const glm::vec3& corner : corners) {
        const glm::vec3 point(matrix * glm::vec4(corner, 1));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

bool FullyWithin(const Bounds& box, const Bounds& container) {
    const Corners corners = GetCorners(box);
    return std::ranges::all_of(corners, [&](const glm::vec3& corner) { return container.Contains(corner); });
}

Bounds TwoD(const Bounds& box) {
    return {.Center = {box.Center.x, box.Center.y, 0}, .Extents = {box.Extents.x, box.Extents.y, 0}};
}

glm::vec4 DeltaWithin(const Bounds& box, const Bounds& container) {
    const Corners inner = GetCorners(box), outer = GetCorners(container);
    // [0] is bottom right, [2] top left.
    return {outer[0].x - inner[0].x, inner[0].y - outer[0].y, inner[2].x - outer[2].x,
            outer[2].y - inner[2].y};
}

Bounds Move(const Bounds& box, glm::vec3 offset) {
    return {.Center = box.Center + offset, .Extents = box.Extents};
}

Bounds Move(const Bounds& box, glm::vec2 offset) { return Move(box, glm::vec3(offset, 0)); }

glm::mat4 ToMatrix4(const glm::mat3& m) {
    glm::mat4 out(1);
    out[0] = {m[0][0], m[0][1], 0, 0};
    out[1] = {m[1][0], m[1][1], 0, 0};
    out[3] = {m[2][0], m[2][1], 0, 1};
    return out;
}

namespace {

Corners LocalCorners(const Engine::RectTransform& element) {
    const Engine::Box local = element.LocalBox();
    return GetCorners(Bounds::FromMinMax({local.Min, 0}, {local.Max, 0}));
}

} // namespace

Bounds GetBounds(const Engine::RectTransform& element) {
    // The world corners brought back into the element's own space are its local rectangle.
    return InternalGetBounds(LocalCorners(element), glm::mat4(1));
}

Bounds TryGetBoundsRelative(const Engine::RectTransform& element, const Engine::RectTransform& other) {
    const glm::mat4 toWorld = ToMatrix4(element.Owner().WorldMatrix());
    const glm::mat4 toOther = glm::inverse(ToMatrix4(other.Owner().WorldMatrix()));
    return InternalGetBounds(LocalCorners(element), toOther * toWorld);
}

PixelRect GetTransformRect(const Engine::UiSystem& ui, const Engine::RectTransform& element) {
    const Engine::Box box = element.CanvasBox();
    const SDL_FPoint low = ui.ToPixels(box.Min), high = ui.ToPixels(box.Max);
    const SDL_FRect screen = ui.Screen();
    const float bottom = screen.y + screen.h;
    // Output pixels run down; this rectangle runs up from the bottom of the game's rectangle.
    return {.X = low.x - screen.x, .Y = bottom - low.y, .Width = high.x - low.x, .Height = low.y - high.y};
}

} // namespace mox::core::extensions
