#pragma once
/// A sprite in a canvas. Simple stretches the sprite over the rectangle (or fits it, keeping its
/// shape); Sliced keeps the corners of a 9-slice sprite and stretches the edges and middle;
/// Tiled repeats it at its own size; Filled shows `FillAmount` of it from `Origin` (health and
/// progress bars, cooldowns). Grey shows the sprite without colour.
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"

namespace Engine {

enum class ImageType : std::uint8_t {
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3
};
enum class FillOrigin : std::uint8_t {
    Left = 0,
    Right = 1,
    Bottom = 2,
    Top = 3,
    Radial = 4
};

/// Not final: an image of the game may add how it finds its sprite.
class Image : public Graphic {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Image"; }

    void SetSprite(SpritePtr sprite);
    [[nodiscard]] const SpritePtr& GetSprite() const noexcept { return _sprite; }
    void SetType(ImageType type);
    [[nodiscard]] ImageType Type() const noexcept { return _type; }
    void SetFillAmount(float amount);
    [[nodiscard]] float FillAmount() const noexcept { return _fill; }
    void SetFillOrigin(FillOrigin origin);
    void SetGrey(bool grey);
    [[nodiscard]] bool Grey() const noexcept { return _grey; }
    bool PreserveAspect = false;
    /// Sliced and tiled: units of the sprite per unit of the rectangle (2 halves the corners).
    float PixelsPerUnitMultiplier = 1;

    /// Shows a whole texture instead of a sprite (a render texture from a second camera).
    void SetTexture(std::shared_ptr<Texture> texture);

    void EmitUi(UiDrawContext& context) override;

private:
    void EmitSliced(UiDrawContext& context, SDL_Texture* texture, Box box, Color color);
    void EmitTiled(UiDrawContext& context, SDL_Texture* texture, Box box, Color color);
    void EmitRadial(UiDrawContext& context, SDL_Texture* texture, Box box, Color color);
    [[nodiscard]] SDL_FRect Uv() const;

    SpritePtr _sprite;
    std::shared_ptr<Texture> _texture;
    ImageType _type = ImageType::Simple;
    FillOrigin _origin = FillOrigin::Left;
    float _fill = 1;
    bool _grey = false;
};

} // namespace Engine
