#pragma once
/// Replacing one component of a 2D vector, for code that moves content along one axis (the shop's
/// scroll view).
#include <glm/vec2.hpp>

namespace mox::core::extensions {

[[nodiscard]] constexpr glm::vec2 SetX(glm::vec2 v, float x) { return {x, v.y}; }
[[nodiscard]] constexpr glm::vec2 SetY(glm::vec2 v, float y) { return {v.x, y}; }

} // namespace mox::core::extensions
