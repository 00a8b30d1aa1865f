#pragma once
/// An orthographic camera on its object's position. It draws the world renderers of the layers
/// in `CullingMask`, far depth first, into the window (in its viewport, a fraction of the game's
/// letterboxed rectangle) or into a render texture. Cameras draw in the order of `Order`.
#include <memory>
#include <optional>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera final : public Component {
public:
    /// Half the visible height, in scene units.
    float OrthographicSize = 288;
    int Order = 0;
    std::uint32_t CullingMask = 0xFFFFFFFFu;
    std::optional<Color> ClearColor = Color{0.3f, 0.72f, 0.96f, 1};
    /// Normalised x, y, width, height of the viewport, from the bottom left.
    SDL_FRect NormalizedViewport{0, 0, 1, 1};
    /// When set, the camera draws into this texture instead of the window.
    std::shared_ptr<Texture> Target;

    [[nodiscard]] std::string_view TypeName() const override { return "Camera"; }
    /// The mapping for an output rectangle (the letterboxed window, or the target's size).
    [[nodiscard]] CameraView ViewFor(SDL_FRect output) const;
    /// The last view it drew with; turns taps into scene positions.
    [[nodiscard]] const CameraView& LastView() const noexcept { return _lastView; }
    void SetLastView(const CameraView& view) { _lastView = view; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraView _lastView;
};

/// A component drawn by cameras: sprites, particles, world labels.
class WorldRenderer : public Component {
public:
    /// Breaks ties between renderers at the same depth: higher draws later (nearer).
    int SortingOrder = 0;
    [[nodiscard]] std::uint32_t Sequence() const noexcept { return _sequence; }
    virtual void Emit(DrawContext& context, const CameraView& view) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint32_t _sequence = 0;
};

/// A sprite in the world, hanging from its pivot at its object's transform. `Fill` cuts it from
/// the right (a health bar's fraction).
class SpriteRenderer final : public WorldRenderer {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SpriteRenderer"; }
    void SetSprite(SpritePtr sprite);
    [[nodiscard]] const SpritePtr& GetSprite() const noexcept { return _sprite; }
    void SetColor(Color color);
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetFill(float fill);
    [[nodiscard]] float Fill() const noexcept { return _fill; }
    void SetGrey(bool grey);
    /// Shows a whole texture (a render texture, say), `height` scene units tall at the texture's
    /// own aspect; a different aspect is the object's scale.
    void SetTexture(std::shared_ptr<Texture> texture, float height);
    void Emit(DrawContext& context, const CameraView& view) override;

private:
    SpritePtr _sprite;
    Color _color;
    float _fill = 1;
    bool _grey = false;
};

} // namespace Engine
