/*
 * Lays out text and emits its glyphs as quads, for labels in a canvas and in the world. Both kinds
 * keep a TextBlock, whose setters parse the text and mark the layout stale; the layout itself
 * waits for Refresh, which runs when the label is drawn or measured. EmitGlyphs then maps the
 * finished quads through the object's world matrix to pixels, with the caller supplying the last
 * step.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/UiSystem.h"

namespace Engine {

void TextBlock::SetText(std::string text, bool markup) {
    // The markup flag counts as part of the text, since the same string parses into different runs
    // with tags on or off.
    if (text == _text && markup == _markup) return;
    _text = std::move(text);
    _markup = markup;
    _runs = ParseMarkup(_text, _markup);
    _dirty = true;
}

void TextBlock::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    _dirty = true;
}

bool TextBlock::Refresh(TextSystem& text, glm::vec2 box, float ppu, Color color) {
    // Colour is part of the key because it is passed into the layout, and the glyphs carry their
    // own tint. The atlas generation is compared too: once it moves on, the stored texture
    // coordinates belong to an earlier atlas, even if the text is the same.
    if (!_dirty && box == _box && ppu == _ppu && color == _color &&
        _layout.AtlasGeneration == text.Generation())
        return false;
    if (_runs.empty() && !_text.empty()) _runs = ParseMarkup(_text, _markup);
    text.Layout(_runs, _style, box, ppu, color, _layout);
    _dirty = false;
    _box = box;
    _ppu = ppu;
    _color = color;
    return true;
}

template <class ToPixels>
void EmitGlyphs(DrawList& list, const TextLayout& layout, SDL_Texture* page, glm::vec2 origin,
                const glm::mat3& world, ToPixels&& toPixels, bool snap) {
    for (const GlyphQuad& quad : layout.Quads) {
        // Glyph positions are y-down from the text's top-left corner.
        const float x0 = origin.x + quad.Position.x, y0 = origin.y - quad.Position.y;
        const float x1 = x0 + quad.Size.x, y1 = y0 - quad.Size.y;
        auto place = [&](float x, float y) {
            const glm::vec3 p = world * glm::vec3(x, y, 1);
            return toPixels(glm::vec2(p.x, p.y));
        };
        SDL_FPoint corners[4] = {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
        if (snap) { // unturned text on whole pixels stays sharp
            // One shift, taken from the top left corner, moves all four, so the glyph keeps its
            // size. Corners at x 10.3 and 18.7 become 10 and 18.4; rounding each alone would give
            // 10 and 19 and stretch it.
            const float dx = std::round(corners[0].x) - corners[0].x,
                        dy = std::round(corners[0].y) - corners[0].y;
            for (auto& c : corners) {
                c.x += dx;
                c.y += dy;
            }
        }
        const SDL_FRect& uv = quad.Uv;
        const SDL_FPoint uvs[4] = {
            {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
        list.AddQuad(page, corners, uvs, quad.Tint.ToSdl());
    }
}

void Label::SetText(std::string text) {
    _block.SetText(std::move(text), false);
    MarkChanged();
}
void Label::SetMarkup(std::string text) {
    _block.SetText(std::move(text), true);
    MarkChanged();
}
void Label::SetStyle(const TextStyle& style) {
    _block.SetStyle(style);
    MarkChanged();
}

void Label::Refresh(float scale) {
    TextSystem* text = GetWorld().Extension<UiSystem>().Text;
    // Without a text system the previous layout stays, and the measuring methods report from it.
    if (!text) return;
    // Rasterise at the size the glyphs are shown at, scale of the object and its parents included.
    const glm::mat3& m = Owner().WorldMatrix();
    // The length of the matrix's y column is the vertical scale, whatever the rotation: an object
    // at 1.5 under a parent at 2 gives 3. The lower bound keeps the pixel density above zero for
    // an object scaled to nothing.
    const float shown = std::max(std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]), 1e-3f);
    _block.Refresh(*text, Rect().Size(), scale * shown, _color);
}

bool Label::Fits() {
    // Measuring lays out first, so the answer reflects the latest text and rectangle size even
    // before the label is drawn.
    Refresh(GetWorld().Extension<UiSystem>().Scale());
    return _block.Layout().Fits;
}
float Label::ShownSize() {
    Refresh(GetWorld().Extension<UiSystem>().Scale());
    return _block.Layout().UsedSize;
}
glm::vec2 Label::TextExtent() {
    Refresh(GetWorld().Extension<UiSystem>().Scale());
    return _block.Layout().Extent;
}

void Label::EmitUi(UiDrawContext& context) {
    if (!context.Text || _block.Text().empty() || _color.A <= 0) return;
    Refresh(context.Scale);
    const Box box = Rect().LocalBox();
    const glm::mat3& m = Owner().WorldMatrix();
    // Both off-diagonal terms are zero when there is no turn or skew. Snapping turned glyphs would
    // shift each by a different amount and make the line uneven.
    const bool snap = m[0][1] == 0 && m[1][0] == 0;
    EmitGlyphs(
        context.List, _block.Layout(), context.Text->Page()->Native(), {box.Min.x, box.Max.y}, m,
        [&](glm::vec2 u) { return context.ToPixels(u); }, snap);
}

void WorldLabel::SetText(std::string text) {
    _block.SetText(std::move(text), false);
    GetWorld().MarkVisualChanged();
}
void WorldLabel::SetMarkup(std::string text) {
    _block.SetText(std::move(text), true);
    GetWorld().MarkVisualChanged();
}
void WorldLabel::SetStyle(const TextStyle& style) {
    _block.SetStyle(style);
    GetWorld().MarkVisualChanged();
}
void WorldLabel::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    GetWorld().MarkVisualChanged();
}

void WorldLabel::Emit(DrawContext& context, const CameraView& view) {
    if (!context.Text || _block.Text().empty() || _color.A <= 0) return;
    _block.Refresh(*context.Text, Box, view.PixelsPerUnit, _color);
    const glm::mat3& m = Owner().WorldMatrix();
    // The object's origin is the pivot, so the top left is measured back from it: a 200x40 box
    // with a centred pivot starts at (-100, 20).
    const glm::vec2 topLeft{-Pivot.x * Box.x, (1 - Pivot.y) * Box.y};
    EmitGlyphs(
        context.List, _block.Layout(), context.Text->Page()->Native(), topLeft, m,
        [&](glm::vec2 u) { return view.ToPixels(u); }, m[0][1] == 0 && m[1][0] == 0);
}

} // namespace Engine
