#pragma once
/// What the renderer draws in a world: its cameras, the sprites and effects they look at, and the
/// overlays (canvases) drawn over them. Components add themselves while enabled.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/World.h"

namespace Engine {

class Camera;
class WorldRenderer;
class Renderer;
class TextSystem;

/// How one camera maps scene units to output pixels (y-up units, y-down pixels).
struct CameraView {
    glm::vec2 Center{0, 0};
    float PixelsPerUnit = 1;
    SDL_FRect Viewport{0, 0, 0, 0};

    [[nodiscard]] SDL_FPoint ToPixels(glm::vec2 point) const {
        return {Viewport.x + Viewport.w * 0.5f + (point.x - Center.x) * PixelsPerUnit,
                Viewport.y + Viewport.h * 0.5f - (point.y - Center.y) * PixelsPerUnit};
    }
    [[nodiscard]] glm::vec2 ToUnits(SDL_FPoint pixel) const {
        return {Center.x + (pixel.x - Viewport.x - Viewport.w * 0.5f) / PixelsPerUnit,
                Center.y - (pixel.y - Viewport.y - Viewport.h * 0.5f) / PixelsPerUnit};
    }
};

/// What a drawing component is handed while the frame's geometry is built.
struct DrawContext {
    DrawList& List;
    TextSystem* Text = nullptr;
    /// Output pixels per scene unit: picks the glyph size that stays crisp.
    float PixelsPerUnit = 1;
};

/// Something drawn over the cameras' pictures, in the order of its `OverlayOrder` (a canvas).
class IOverlay {
public:
    virtual ~IOverlay() = default;
    [[nodiscard]] virtual int OverlayOrder() const = 0;
    virtual void EmitOverlay(DrawContext& context, SDL_FRect viewport) = 0;
};

class Graphics final : public WorldExtension {
public:
    explicit Graphics(World&) {}
    std::vector<Camera*> Cameras;
    std::vector<WorldRenderer*> Renderers;
    /// The camera that draws the world into the window: of the enabled cameras without a render
    /// target, the one of the lowest `Order` (the first enabled of equals); null when there is none.
    [[nodiscard]] Camera* MainCamera() const;
    std::vector<IOverlay*> Overlays;
    std::uint32_t NextSequence = 0;
    /// What makes the world's render textures; null in a world with no window.
    SDL_Renderer* Device = nullptr;
};

/// Emits the quad of `sprite` placed by `world` (scene units), cut to `fill` of its width from
/// the left; `grey` takes the page's grey variant.
void EmitSprite(DrawList& list, const Sprite& sprite, const glm::mat3& world, const CameraView& view,
                Color color, float fill = 1, bool grey = false);

} // namespace Engine
