#pragma once
/// Text for labels: the game's fonts (League Spartan ExtraBold for titles, buttons and numbers,
/// Dosis ExtraBold for running text, and a fallback with wide coverage for names in other
/// scripts), rasterised by SDL2_ttf into one glyph atlas page, and a layout that wraps, aligns and
/// shrinks text to fit a rectangle. Glyphs are rasterised at the pixel size they are shown at, so
/// text is crisp at any window size. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_ttf.h>
#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"

namespace Engine {

enum class FontRole : std::uint8_t {
    Title = 0,
    Text = 1
};
enum class HorizontalAlign : std::uint8_t {
    Left = 0,
    Center = 1,
    Right = 2
};
enum class VerticalAlign : std::uint8_t {
    Top = 0,
    Middle = 1,
    Bottom = 2
};

/// How a label lays its text out. Sizes are in scene units.
struct TextStyle {
    FontRole Font = FontRole::Text;
    float Size = 20;
    /// The smallest size that shrinking to fit may reach; at or above `Size`: no shrinking.
    float MinSize = 0;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;
    /// Outline width as a fraction of the size (0: none).
    float Outline = 0;
    Color OutlineColor = Color::FromHex("#22203A").value_or(Color::Black());
    /// The drop under outlined text, in units (0: none).
    float Drop = 0;
    float LineSpacing = 1;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// One glyph picture to draw: `Rect` in units from the text rectangle's top-left corner, y down.
struct GlyphQuad {
    glm::vec2 Position;
    glm::vec2 Size;
    SDL_FRect Uv;
    Color Tint;
};

struct TextLayout {
    std::vector<GlyphQuad> Quads; // drop, outline, then fill, so painting in order is right
    float UsedSize = 0;           // the font size after shrinking
    glm::vec2 Extent{0, 0};       // the size of the laid-out text, in units
    bool Fits = true;             // false when the text leaves its rectangle at the smallest size
    std::uint32_t AtlasGeneration = 0;
};

/// A run of text of one colour, after markup (`<color=#RRGGBB>...</color>`) has been read.
struct TextRun {
    std::u32string Text;
    std::optional<Color> Tint;
};

/// Splits `text` into runs. Plain text is one run: angle brackets in it stay what they are.
std::vector<TextRun> ParseMarkup(std::string_view text, bool markup);
std::u32string DecodeUtf8(std::string_view text);

class TextSystem {
public:
    /// `fontDirectory` holds title.otf, text.otf and fallback.ttf; the system's copies stand in.
    TextSystem(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory);
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    /// Lays `runs` out in a `box` (units) at `pixelsPerUnit`, with `color` for runs without their own.
    void Layout(const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box, float pixelsPerUnit,
                Color color, TextLayout& out);
    /// The width and height of one line of `text` at `size` units, without wrapping.
    glm::vec2 Measure(std::string_view text, FontRole role, float size, float pixelsPerUnit);

    [[nodiscard]] const std::shared_ptr<Texture>& Page() const noexcept { return _page; }
    /// Texture coordinates of a solid white spot on the page (for a caret).
    [[nodiscard]] SDL_FRect SolidUv() const noexcept {
        const float w = static_cast<float>(_page->Width()), h = static_cast<float>(_page->Height());
        return {1.5f / w, 1.5f / h, 1.0f / w, 1.0f / h};
    }
    /// Lets go of the page that a taller one replaced. Called at every frame, drawn or not, before
    /// it draws: only the frame before may have drawn from it.
    void ReleaseOldPages() noexcept { _oldPages.clear(); }
    /// Bumped whenever the page is wiped or replaced; layouts of an older generation are redone.
    [[nodiscard]] std::uint32_t Generation() const noexcept { return _generation; }

private:
    struct Glyph {
        SDL_Rect Region{0, 0, 0, 0};
        int OffsetX = 0; // where the picture's left edge sits relative to the pen
        int Advance = 0;
    };
    struct Face;
    Face& FaceFor(int file, int pixelSize, int outline);
    const Glyph& GlyphFor(int file, int pixelSize, int outline, char32_t codepoint);
    int FileFor(FontRole role, char32_t codepoint);
    void Wipe();
    /// A new page of `height` rows, wiped; false when the renderer refuses it.
    bool MakePage(int height);
    bool Place(SDL_Surface* surface, SDL_Rect& region);
    bool LayoutAt(const std::vector<TextRun>& runs, const TextStyle& style, glm::vec2 box,
                  float pixelsPerUnit, float size, Color color, TextLayout& out);

    std::vector<std::string> _files; // title, text, fallback
    std::map<std::tuple<int, int, int>, std::unique_ptr<Face>> _faces;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    SDL_Renderer* _renderer = nullptr;
    std::shared_ptr<Texture> _page;
    std::vector<std::shared_ptr<Texture>> _oldPages;
    std::uint32_t _generation = 1;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    // The page starts low, enough for the home screen, and is replaced by a square one once glyphs
    // fill it (in one step, so that a busy frame does not hold a page of each height); only a full
    // square page is wiped to make room.
    static constexpr int PageWidth = 2048, FirstPageHeight = 256, MostPageHeight = 2048;
    struct Piece {
        char32_t Codepoint;
        int File;
        Color Tint;
    };
    std::vector<Piece> _pieces;
    struct Line {
        std::size_t Begin, End;
        int Width;
    };
    std::vector<Line> _lines; // kept between layouts, so a relayout does not allocate
};

} // namespace Engine
