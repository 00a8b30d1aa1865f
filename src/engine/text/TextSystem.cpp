/*
 * Turns UTF-8 text into coloured, textured quads. Text is decoded and, if asked, split into tinted
 * runs; Layout then tries font sizes through LayoutAt, which breaks lines, aligns them and emits
 * the quads. Glyphs are drawn on first use into one shared page and cached. A full page raises a
 * length_error that unwinds to Layout, which replaces or wipes the page and starts the label
 * again. The generation stored in a layout tells whether its texture coordinates still match the
 * page.
 */
#include "engine/text/TextSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/Log.h"

namespace Engine {

// Owns one opened font at a fixed size and outline width, with its line metrics in pixels; the
// font is closed with it.
struct TextSystem::Face {
    TTF_Font* Font = nullptr;
    int Ascent = 0;
    int LineSkip = 0;
    ~Face() {
        if (Font) TTF_CloseFont(Font);
    }
};

// A malformed or cut-off sequence yields U+FFFD and moves on by one byte, so the byte that broke
// it is read again as a possible start. As an example, E2 82 AC has two continuation bytes and
// builds 2, then 0x82, then 0x20AC.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence of extra + 1 bytes must end inside the text. For a single byte the added 1
        // makes the test false, so it passes even at the last position.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte: 0x1F for one continuation byte, 0x0F for
        // two, 0x07 for three.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = cp << 6 | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Colours nest on a stack, and a closing tag returns to the colour outside it. Unknown tags,
// colours that do not parse and closing tags without an open one stay in the text as written.
std::vector<TextRun> ParseMarkup(std::string_view text, bool markup) {
    std::vector<TextRun> runs;
    if (!markup) {
        runs.push_back({DecodeUtf8(text), std::nullopt});
        return runs;
    }
    std::vector<Color> stack;
    std::string pending;
    // Must run before the stack changes, because the pending text takes the colour that is on top
    // at that moment.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({DecodeUtf8(pending), stack.empty() ? std::optional<Color>{} : stack.back()});
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("color=")) {
                    if (auto color = Color::FromHex(tag.substr(6))) {
                        flush();
                        stack.push_back(*color);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && !stack.empty()) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Bytes are collected and decoded a run at a time, so a character of several bytes stays
        // whole.
        pending += text[i++];
    }
    flush();
    return runs;
}

static std::string FirstExisting(std::initializer_list<std::filesystem::path> candidates) {
    for (const auto& path : candidates)
        if (std::filesystem::exists(path)) return path.string();
    return {};
}

TextSystem::TextSystem(SDL_Renderer* renderer, const std::filesystem::path& fonts) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    // The order matters: FileFor and LayoutAt use 0 for the title font, 1 for the text font and 2
    // for the fallback.
    _files = {
        FirstExisting(
            {fonts / "title.otf", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf"}),
        FirstExisting({fonts / "text.otf", "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"}),
        FirstExisting({fonts / "fallback.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}),
    };
    for (const auto& file : _files)
        if (file.empty()) throw std::runtime_error("a font of the game is missing from " + fonts.string());
    _renderer = renderer;
    if (!MakePage(FirstPageHeight))
        throw std::runtime_error(std::string("cannot make the glyph page: ") + SDL_GetError());
}

// On failure the current page is left as it was. On success the previous one moves to _oldPages,
// which keeps its texture alive until the destructor.
bool TextSystem::MakePage(int height) {
    std::shared_ptr<Texture> page;
    try {
        page = std::make_shared<Texture>(_renderer, PageWidth, height, false, "glyphs");
    } catch (const std::runtime_error&) {
        return false;
    }
    if (_page) _oldPages.push_back(std::move(_page));
    _page = std::move(page);
    Wipe();
    return true;
}

TextSystem::~TextSystem() {
    _faces.clear();
    _page.reset();
    _oldPages.clear();
}

void TextSystem::Wipe() {
    // White with no cover, so that filtering at a glyph's edge does not pull in a dark fringe.
    std::vector<Uint32> clear(static_cast<std::size_t>(_page->Width()) * _page->Height(), 0x00FFFFFFu);
    SDL_UpdateTexture(_page->Native(), nullptr, clear.data(), _page->Width() * 4);
    // A solid block in the corner: carets and underlines draw from the same page as the glyphs.
    const std::vector<Uint32> solid(16, 0xFFFFFFFFu);
    const SDL_Rect block{0, 0, 4, 4};
    SDL_UpdateTexture(_page->Native(), &block, solid.data(), 16);
    // The cached regions point at pixels that are gone. The first shelf starts at 6, to the right
    // of the solid block, and the new generation makes earlier layouts recognisable as stale.
    _glyphs.clear();
    _shelfX = 6;
    _shelfY = _shelfHeight = 0;
    ++_generation;
}

// Opens a font on first use and keeps it. The outline is a setting of the font itself, so it
// belongs in the key beside file and size.
TextSystem::Face& TextSystem::FaceFor(int file, int pixelSize, int outline) {
    auto& slot = _faces[{file, pixelSize, outline}];
    if (!slot) {
        slot = std::make_unique<Face>();
        slot->Font = TTF_OpenFont(_files[static_cast<std::size_t>(file)].c_str(), pixelSize);
        if (!slot->Font)
            throw std::runtime_error("cannot open the font " + _files[static_cast<std::size_t>(file)] + ": " +
                                     TTF_GetError());
        TTF_SetFontHinting(slot->Font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(slot->Font, outline);
        slot->Ascent = TTF_FontAscent(slot->Font);
        slot->LineSkip = TTF_FontLineSkip(slot->Font);
    }
    return *slot;
}

// ASCII goes to the primary font without a lookup. For other characters the font is asked at a
// fixed 16 pixels, as the characters it covers do not depend on the size.
int TextSystem::FileFor(FontRole role, char32_t codepoint) {
    const int primary = role == FontRole::Title ? 0 : 1;
    if (codepoint < 0x80) return primary;
    Face& face = FaceFor(primary, 16, 0);
    return TTF_GlyphIsProvided32(face.Font, codepoint) ? primary : 2;
}

// Fills the page in shelves from left to right, with a one-pixel margin around every glyph against
// bleeding when filtered. A 10 by 12 glyph at shelf position 6, 0 gets the region 7, 1, 10, 12 and
// moves the position to 18. False means that the page has no room.
bool TextSystem::Place(SDL_Surface* surface, SDL_Rect& region) {
    const int w = surface->w + 2, h = surface->h + 2;
    if (_shelfX + w > _page->Width()) {
        _shelfX = 0;
        _shelfY += _shelfHeight;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _page->Height() || w > _page->Width()) return false;
    region = {_shelfX + 1, _shelfY + 1, surface->w, surface->h};
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
        SDL_UpdateTexture(_page->Native(), &region, rgba->pixels, rgba->pitch);
        SDL_FreeSurface(rgba);
    }
    return true;
}

const TextSystem::Glyph& TextSystem::GlyphFor(int file, int pixelSize, int outline, char32_t codepoint) {
    // Packs the file into the top 4 bits, then outline, size and code point: file 1, outline 2,
    // size 32 and 'A' give 0x1002002000000041.
    const std::uint64_t key = static_cast<std::uint64_t>(file) << 60 |
                              static_cast<std::uint64_t>(outline & 0xFF) << 48 |
                              static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32 | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Face& face = FaceFor(file, pixelSize, outline);
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.Font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        glyph.Advance = advance;
    // Only an overhang to the left is kept: a minx of -2 gives -2, a minx of 3 gives 0.
    glyph.OffsetX = std::min(minx, 0);
    if (codepoint != U' ' && codepoint != U'\n') {
        if (SDL_Surface* surface =
                TTF_RenderGlyph32_Blended(face.Font, codepoint, SDL_Color{255, 255, 255, 255})) {
            if (!Place(surface, glyph.Region)) {
                // The surface is freed before the throw, and the glyph is not cached, so the next
                // attempt draws it afresh.
                SDL_FreeSurface(surface);
                throw std::length_error("glyph page full");
            }
            SDL_FreeSurface(surface);
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

// Lays the text out without wrapping in a box too large to matter and returns the extent in units;
// newlines still break lines. It draws glyphs like any layout, so it too can fill the page and
// change the generation.
glm::vec2 TextSystem::Measure(std::string_view text, FontRole role, float size, float pixelsPerUnit) {
    TextLayout layout;
    TextStyle style;
    style.Font = role;
    style.Size = size;
    style.Wrap = false;
    Layout(ParseMarkup(text, false), style, {1e6f, 1e6f}, pixelsPerUnit, Color::White(), layout);
    return layout.Extent;
}

void TextSystem::Layout(const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box,
                        float pixelsPerUnit, Color color, TextLayout& out) {
    // The first page, once full, is followed by the square one, and a full square page is wiped.
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            // MinSize counts only when it lies between 0 and Size; otherwise a single size is
            // tried. From 30 down to 27.5 the sizes are 30, 29, 28 and 27.5.
            const float minimum =
                style.MinSize > 0 && style.MinSize < style.Size ? style.MinSize : style.Size;
            // Shrink one unit at a time: label sizes are small whole numbers in practice.
            for (float size = style.Size;; size = std::max(minimum, size - 1)) {
                const bool fits = LayoutAt(runs, style, box, pixelsPerUnit, size, color, out);
                // At the smallest size the layout is kept even if it overflows; out.Fits tells the
                // caller.
                if (fits || size <= minimum) break;
            }
            // Stamped after the layout succeeded, since an earlier attempt may have changed the
            // page.
            out.AtlasGeneration = _generation;
            return;
        } catch (const std::length_error&) {
            // Every other label redoes its layout on seeing the new generation.
            const int height = _page->Height();
            if (height >= MostPageHeight || !MakePage(MostPageHeight)) Wipe();
        }
    }
}

// Works in whole pixels where it can and converts to units on output. It may throw length_error
// midway and leave `out` half filled; the next attempt clears the quads first.
bool TextSystem::LayoutAt(const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box, float ppu,
                          float size, Color color, TextLayout& out) {
    out.Quads.clear();
    out.UsedSize = size;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * ppu)));
    // The outline grows with the font size while the drop is a fixed distance in units. At size 20
    // and 1.5 pixels per unit an outline of 0.1 is 3 pixels; any positive value gives at least
    // one.
    const int outline =
        style.Outline > 0 ? std::max(1, static_cast<int>(std::lround(style.Outline * size * ppu))) : 0;
    const int drop = style.Drop > 0 ? std::max(1, static_cast<int>(std::lround(style.Drop * ppu))) : 0;
    const int primary = style.Font == FontRole::Title ? 0 : 1;
    // The primary font sets line height and baseline for the whole label, so a fallback glyph does
    // not change the spacing.
    Face& main = FaceFor(primary, pixelSize, 0);
    const int lineHeight =
        static_cast<int>(std::lround(static_cast<float>(main.LineSkip) * style.LineSpacing));
    const float boxW = box.x * ppu, boxH = box.y * ppu;

    _pieces.clear();
    for (const TextRun& run : runs)
        for (char32_t cp : run.Text)
            _pieces.push_back(
                {cp, cp == U'\n' ? primary : FileFor(style.Font, cp), run.Tint.value_or(color)});

    // Greedy line breaking at spaces; a word longer than the line stays whole on its own line.
    std::vector<Line>& lines = _lines;
    lines.clear();
    std::size_t lineBegin = 0;
    int width = 0;
    std::size_t lastSpace = static_cast<std::size_t>(-1);
    int widthAtSpace = 0;
    // The advance includes kerning with the previous glyph, except at the start of a line or where
    // the font file changes. It reads lineBegin by reference, so lineBegin must be right before
    // each call.
    auto advanceOf = [&](std::size_t i) {
        const Piece& p = _pieces[i];
        int advance = GlyphFor(p.File, pixelSize, 0, p.Codepoint).Advance;
        if (i > lineBegin && _pieces[i - 1].File == p.File)
            advance += TTF_GetFontKerningSizeGlyphs32(FaceFor(p.File, pixelSize, 0).Font,
                                                      _pieces[i - 1].Codepoint, p.Codepoint);
        return advance;
    };
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        if (_pieces[i].Codepoint == U'\n') {
            lines.push_back({lineBegin, i, width});
            lineBegin = i + 1;
            width = 0;
            lastSpace = static_cast<std::size_t>(-1);
            continue;
        }
        const int advance = advanceOf(i);
        // Half a pixel of tolerance absorbs rounding. A space at the very start of a line is no
        // break point, as it would leave an empty line.
        if (style.Wrap && width + advance > boxW + 0.5f && lastSpace != static_cast<std::size_t>(-1) &&
            lastSpace > lineBegin) {
            // The line ends before the space, which belongs to neither line. With letters of 20
            // and a space of 10 in a box of 100, "aaaa bbb" breaks at the first b: the first line
            // is 80 wide and the second starts with 20.
            lines.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            lastSpace = static_cast<std::size_t>(-1);
            width = 0;
            // The carried-over part is measured again because its first glyph no longer has a
            // neighbour to kern with.
            for (std::size_t k = lineBegin; k <= i; ++k)
                width += advanceOf(k);
            continue;
        }
        if (_pieces[i].Codepoint == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += advance;
    }
    // The rest is added even when it is empty, so there is at least one line and empty text still
    // has a height.
    lines.push_back({lineBegin, _pieces.size(), width});

    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.Width);
    // Outline above and below plus the drop: two lines of 30 with an outline of 3 and a drop of 2
    // make 68.
    const int totalHeight = lineHeight * static_cast<int>(lines.size()) + outline * 2 + drop;
    out.Extent = {static_cast<float>(widest + outline * 2) / ppu, static_cast<float>(totalHeight) / ppu};
    const bool fits = static_cast<float>(widest + outline * 2) <= boxW + 0.5f &&
                      static_cast<float>(totalHeight) <= boxH + 0.5f;
    out.Fits = fits;

    float top = 0;
    if (style.Vertical == VerticalAlign::Middle)
        top = (boxH - static_cast<float>(totalHeight)) * 0.5f;
    else if (style.Vertical == VerticalAlign::Bottom)
        top = boxH - static_cast<float>(totalHeight);
    // Rounded to a whole pixel to keep glyphs sharp, then moved down to leave room for the
    // outline.
    top = std::round(top) + static_cast<float>(outline);

    // The page cannot change under these values: a full page throws out of this method, and Layout
    // replaces it afterwards.
    const float tw = static_cast<float>(_page->Width()), th = static_cast<float>(_page->Height());
    auto quad = [&](const Glyph& g, float x, float y, Color tint) {
        // Spaces have an advance but no pixels, so they produce no quad.
        if (g.Region.w <= 0) return;
        out.Quads.push_back({{x / ppu, y / ppu},
                             {static_cast<float>(g.Region.w) / ppu, static_cast<float>(g.Region.h) / ppu},
                             {static_cast<float>(g.Region.x) / tw, static_cast<float>(g.Region.y) / th,
                              static_cast<float>(g.Region.w) / tw, static_cast<float>(g.Region.h) / th},
                             tint});
    };
    // Three passes so that no glyph's outline covers its neighbour's fill.
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 draws the outline shape shifted down as the drop, pass 1 the outline in place,
        // pass 2 the fill. The drop is made from the outline glyphs, so without an outline both
        // passes are skipped.
        if ((pass == 0 && (drop == 0 || outline == 0)) || (pass == 1 && outline == 0)) continue;
        float y = top;
        for (const Line& line : lines) {
            float x = 0;
            if (style.Horizontal == HorizontalAlign::Center)
                x = (boxW - static_cast<float>(line.Width)) * 0.5f;
            else if (style.Horizontal == HorizontalAlign::Right)
                x = boxW - static_cast<float>(line.Width) - static_cast<float>(outline);
            else
                x = static_cast<float>(outline);
            x = std::round(x);
            // lineBegin is lent to advanceOf, so that kerning restarts on every line exactly as it
            // did during measuring.
            const std::size_t saved = lineBegin;
            lineBegin = line.Begin;
            for (std::size_t i = line.Begin; i < line.End; ++i) {
                const Piece& p = _pieces[i];
                const Glyph& fill = GlyphFor(p.File, pixelSize, 0, p.Codepoint);
                // Subtracting the plain advance leaves just the kerning, which must move the pen
                // before this glyph is placed.
                const float kern = i > line.Begin ? static_cast<float>(advanceOf(i) - fill.Advance) : 0.0f;
                x += kern;
                // Lines up the baselines of different fonts: an ascent of 28 beside a main ascent
                // of 30 moves the glyph down by 2.
                const float baselineShift =
                    static_cast<float>(main.Ascent - FaceFor(p.File, pixelSize, 0).Ascent);
                const float gx = x + static_cast<float>(fill.OffsetX), gy = y + baselineShift;
                if (pass == 2) {
                    quad(fill, gx, gy, p.Tint);
                } else {
                    const Glyph& rim = GlyphFor(p.File, pixelSize, outline, p.Codepoint);
                    Color rimColor = style.OutlineColor;
                    // The rim fades together with a translucent tint.
                    rimColor.A *= p.Tint.A;
                    // The outlined bitmap extends beyond the fill by the outline width, so it
                    // starts that much further left and up.
                    quad(rim, gx - static_cast<float>(outline),
                         gy - static_cast<float>(outline) + (pass == 0 ? static_cast<float>(drop) : 0.0f),
                         rimColor);
                }
                // The pen moves by the fill's advance in all passes, which keeps rim and fill
                // aligned.
                x += static_cast<float>(fill.Advance);
            }
            lineBegin = saved;
            y += static_cast<float>(lineHeight);
        }
    }
    return fits;
}

} // namespace Engine
