#pragma once
/// Axis-aligned boxes of interface elements and their corners: whether one element's box lies
/// within another's, by how much on each side, and boxes moved or flattened. A box has a centre
/// and half-extents; corners lie in the z = 0 plane, in the order bottom right, bottom left,
/// top left, top right. Element boxes are in canvas units (y up).
#include <array>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace mox::core::extensions {

struct Bounds {
    glm::vec3 Center{0, 0, 0};
    glm::vec3 Extents{0, 0, 0};

    [[nodiscard]] static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
        return {.Center = (min + max) * 0.5f, .Extents = (max - min) * 0.5f};
    }
    [[nodiscard]] glm::vec3 Size() const { return Extents * 2.0f; }
    [[nodiscard]] glm::vec3 Min() const { return Center - Extents; }
    [[nodiscard]] glm::vec3 Max() const { return Center + Extents; }
    /// Edges count as inside, on every axis.
    [[nodiscard]] bool Contains(glm::vec3 point) const;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

using Corners = std::array<glm::vec3, 4>;

/// Bottom right, bottom left, top left, top right, at z = 0.
[[nodiscard]] Corners GetCorners(const Bounds& box);
/// The box spanning the corners transformed (as points, without projection) by `matrix`.
[[nodiscard]] Bounds InternalGetBounds(const Corners& corners, const glm::mat4& matrix);
/// True when all four corners of `box` lie in `container`.
[[nodiscard]] bool FullyWithin(const Bounds& box, const Bounds& container);
/// The box with its z centre and size set to 0.
[[nodiscard]] Bounds TwoD(const Bounds& box);
/// Right, bottom, left and top margins of `box` inside `container`: each is not negative exactly
/// when the box stays inside on that side.
[[nodiscard]] glm::vec4 DeltaWithin(const Bounds& box, const Bounds& container);
[[nodiscard]] Bounds Move(const Bounds& box, glm::vec3 offset);
[[nodiscard]] Bounds Move(const Bounds& box, glm::vec2 offset);

/// A 2D transform of the scene (y up) as a 3D one that leaves z alone.
[[nodiscard]] glm::mat4 ToMatrix4(const glm::mat3& transform2D);

/// The element's box in its own space, about its pivot.
[[nodiscard]] Bounds GetBounds(const Engine::RectTransform& element);
[[nodiscard]] inline Bounds TryGetBounds(const Engine::RectTransform& element) { return GetBounds(element); }
/// The box of the element's four corners in `other`'s space.
[[nodiscard]] Bounds TryGetBoundsRelative(const Engine::RectTransform& element,
                                          const Engine::RectTransform& other);

/// The element's rectangle in pixels of the game's rectangle, y up from its bottom-left corner, from its
/// lowest to its highest corner. Canvases draw straight onto the screen, so no camera is involved.
struct PixelRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
[[nodiscard]] PixelRect GetTransformRect(const Engine::UiSystem& ui, const Engine::RectTransform& element);

} // namespace mox::core::extensions
