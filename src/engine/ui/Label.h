#pragma once
/// Text in a canvas (Label) or in the world (WorldLabel, a damage number over a unit). The text
/// is plain unless set as markup: what a player or the server wrote goes through SetText and is
/// drawn exactly as written, angle brackets and all. Markup knows one tag, <color=#RRGGBB>.
/// Glyph layout is redone only when the text, the style, the rectangle or the scale changed.
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"

namespace Engine {

/// The text and its laid-out glyphs, shared by both kinds of label.
class TextBlock {
public:
    void SetText(std::string text, bool markup);
    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    [[nodiscard]] bool IsMarkup() const noexcept { return _markup; }
    void SetStyle(const TextStyle& style);
    [[nodiscard]] const TextStyle& Style() const noexcept { return _style; }
    /// Lays out again when anything it depends on changed; true when it did.
    bool Refresh(TextSystem& text, glm::vec2 box, float pixelsPerUnit, Color color);
    [[nodiscard]] const TextLayout& Layout() const noexcept { return _layout; }
    void Invalidate() noexcept { _dirty = true; }

private:
    std::string _text;
    bool _markup = false;
    TextStyle _style;
    std::vector<TextRun> _runs;
    TextLayout _layout;
    bool _dirty = true;
    glm::vec2 _box{-1, -1};
    float _ppu = -1;
    Color _color{-1, -1, -1, -1};
};

class Label final : public Graphic {
public:
    Label() { RaycastTarget = false; }
    [[nodiscard]] std::string_view TypeName() const override { return "Label"; }

    /// Plain text, shown as written (names, chat, anything from outside).
    void SetText(std::string text);
    /// The game's own text with colour tags.
    void SetMarkup(std::string text);
    [[nodiscard]] const std::string& Text() const noexcept { return _block.Text(); }
    void SetStyle(const TextStyle& style);
    [[nodiscard]] const TextStyle& Style() const noexcept { return _block.Style(); }
    /// False when the text leaves its rectangle even at its smallest size (laid out on demand).
    [[nodiscard]] bool Fits();
    /// The font size after shrinking to fit.
    [[nodiscard]] float ShownSize();
    [[nodiscard]] glm::vec2 TextExtent();
    [[nodiscard]] const TextBlock& Block() const noexcept { return _block; }

    void EmitUi(UiDrawContext& context) override;

private:
    void Refresh(float scale);
    TextBlock _block;
};

/// A label in the world, hanging from its pivot; `Box` is its rectangle in scene units.
class WorldLabel final : public WorldRenderer {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "WorldLabel"; }
    glm::vec2 Box{200, 40};
    glm::vec2 Pivot{0.5f, 0.5f};

    void SetText(std::string text);
    void SetMarkup(std::string text);
    [[nodiscard]] const std::string& Text() const noexcept { return _block.Text(); }
    void SetStyle(const TextStyle& style);
    [[nodiscard]] const TextStyle& Style() const noexcept { return _block.Style(); }
    void SetColor(Color color);
    [[nodiscard]] Color GetColor() const noexcept { return _color; }

    void Emit(DrawContext& context, const CameraView& view) override;

private:
    TextBlock _block;
    Color _color;
};

/// Emits laid-out glyphs in the space `world` maps from, the text's top-left corner at `origin`.
template <class ToPixels>
void EmitGlyphs(DrawList& list, const TextLayout& layout, SDL_Texture* page, glm::vec2 origin,
                const glm::mat3& world, ToPixels&& toPixels, bool snap);

} // namespace Engine
