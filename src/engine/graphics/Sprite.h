#pragma once
/// A picture cut from an atlas page. Sizes are in scene units at the art's own scale (one unit
/// per pixel of the SVG at 1x), whichever of the two atlas scales was loaded: `Scale` says how
/// many texture pixels one unit covers.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Texture.h"

namespace Engine {

struct Sprite {
    std::string Name;
    std::shared_ptr<Texture> Page;
    /// The region of the page, in texture pixels, top-left origin.
    SDL_Rect Region{0, 0, 0, 0};
    float Scale = 1;
    /// The point the sprite hangs from, 0..1 of its size from the bottom left.
    glm::vec2 Pivot{0.5f, 0.5f};
    /// 9-slice borders in units: left, bottom, right, top.
    glm::vec4 Border{0, 0, 0, 0};

    [[nodiscard]] glm::vec2 Size() const {
        return {static_cast<float>(Region.w) / Scale, static_cast<float>(Region.h) / Scale};
    }
    [[nodiscard]] bool HasBorder() const {
        return Border.x > 0 || Border.y > 0 || Border.z > 0 || Border.w > 0;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
