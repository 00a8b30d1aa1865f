// Tiles screenshots into one contact sheet: a title, then the pictures in rows, each scaled to the
// same width and captioned with its file name.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "Screens.h"

namespace Tools::Screens {
namespace {

// What the command line asks for. The option checks keep Columns within 1 to 12 and TileWidth
// within 64 to 4096, so the layout can divide and multiply by them without tests of its own.
struct SheetRequest {
    std::string Out;
    std::string Font;
    std::string Title;
    int Columns = 3;
    int TileWidth = 640;
    std::vector<std::string> Pictures;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Used at the sheet's left edge and again to the right of and below each cell.
constexpr int Margin = 16;
constexpr int TitleHeight = 56;
constexpr int CaptionHeight = 30;
const SDL_Color Ink{0xFF, 0xFF, 0xFF, 0xFF};

// Takes ownership of `surface` at once, so it is freed even when the conversion fails. A null
// surface is reported here as a failed load, which lets callers pass IMG_Load's result straight
// in. The common 32-bit format matters because SDL_SoftStretchLinear needs source and target to
// have the same one.
Surface Rgba(SDL_Surface* surface, const std::string& what) {
    if (surface == nullptr) throw std::runtime_error("cannot read " + what + ": " + IMG_GetError());
    Surface owned(surface, SDL_FreeSurface);
    Surface converted(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!converted) throw std::runtime_error("cannot convert " + what + ": " + SDL_GetError());
    return converted;
}

/// Draws `text` with its top left at (x, y), cut to `width`.
void Write(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, int width) {
    // SDL_ttf can answer an empty string with an error, and the title is empty unless --title is
    // given.
    if (text.empty()) return;
    Surface line(TTF_RenderUTF8_Blended(font, text.c_str(), Ink), SDL_FreeSurface);
    if (!line) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    SDL_Rect from{0, 0, std::min(line->w, width), line->h};
    SDL_Rect to{x, y, from.w, from.h};
    SDL_BlitSurface(line.get(), &from, sheet, &to);
}

// Scales the pictures first, because the tallest tile decides the row height and so the size of
// the sheet. Returns 0; failures are thrown.
int WriteSheet(const SheetRequest& request) {
    if (request.Pictures.empty()) throw std::runtime_error("no pictures to tile");
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the text: ") + TTF_GetError());
    Font title(TTF_OpenFont(request.Font.c_str(), 30), TTF_CloseFont);
    Font caption(TTF_OpenFont(request.Font.c_str(), 18), TTF_CloseFont);
    if (!title || !caption) throw std::runtime_error("cannot read the font " + request.Font);

    std::vector<Surface> tiles;
    int tileHeight = 0;
    for (const std::string& picture : request.Pictures) {
        Surface source = Rgba(IMG_Load(picture.c_str()), picture);
        // Keeps the picture's proportions. Multiplying before dividing keeps the precision:
        // 1280x640 at width 640 gives 640 * 640 / 1280 = 320.
        const int height = source->h * request.TileWidth / source->w;
        Surface tile(SDL_CreateRGBSurfaceWithFormat(0, request.TileWidth, height, 32, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
        if (!tile || SDL_SoftStretchLinear(source.get(), nullptr, tile.get(), nullptr) != 0)
            throw std::runtime_error("cannot scale " + picture + ": " + SDL_GetError());
        tileHeight = std::max(tileHeight, height);
        tiles.push_back(std::move(tile));
    }
    // Fewer pictures than columns narrows the sheet: two pictures with three columns give two. The
    // empty list was refused above, so the upper bound is at least 1.
    const int columns = std::clamp(request.Columns, 1, static_cast<int>(tiles.size()));
    // Rounds up, so a part-filled row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    // With three 640-pixel columns a cell is 656 wide and the sheet 16 + 3 * 656 = 1984. Tiles 320
    // high give cells of 320 + 30 + 16 = 366.
    const int cellWidth = request.TileWidth + Margin, cellHeight = tileHeight + CaptionHeight + Margin;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, Margin + columns * cellWidth,
                                                 TitleHeight + rows * cellHeight, 32, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
    if (!sheet) throw std::runtime_error(std::string("cannot make the sheet: ") + SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0x2B, 0x35, 0x60, 0xFF));
    Write(sheet.get(), title.get(), request.Title, Margin, 10, sheet->w - 2 * Margin);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Fills row by row. With three columns and cells of 656 by 366, picture 4 (counted from 0)
        // is in column 1, row 1, at x = 16 + 656 = 672 and y = 56 + 366 = 422.
        const int x = Margin + static_cast<int>(i) % columns * cellWidth;
        const int y = TitleHeight + static_cast<int>(i) / columns * cellHeight;
        SDL_Rect to{x, y, tiles[i]->w, tiles[i]->h};
        SDL_BlitSurface(tiles[i].get(), nullptr, sheet.get(), &to);
        // The caption follows this picture's own height, not the row's, so it stays close under a
        // short one. The stem drops folder and extension.
        Write(sheet.get(), caption.get(), std::filesystem::path(request.Pictures[i]).stem().string(), x,
              y + tiles[i]->h + 3, request.TileWidth);
    }
    // Made absolute first, since a bare file name has an empty parent path.
    std::filesystem::create_directories(std::filesystem::absolute(request.Out).parent_path());
    if (IMG_SavePNG(sheet.get(), request.Out.c_str()) != 0)
        throw std::runtime_error("cannot write " + request.Out + ": " + IMG_GetError());
    // The fonts must be closed before TTF_Quit; left to their destructors, they would be closed
    // after it.
    caption.reset();
    title.reset();
    TTF_Quit();
    return 0;
}

} // namespace

void AddSheetCommand(CLI::App& app, std::function<int()>& run) {
    auto request = std::make_shared<SheetRequest>();
    CLI::App* sheet = app.add_subcommand("sheet", "tile screenshots into a contact sheet");
    sheet->add_option("--out", request->Out, "the sheet to write (PNG)")->required();
    sheet->add_option("--font", request->Font, "the captions' font")->required()->check(CLI::ExistingFile);
    sheet->add_option("--title", request->Title, "the sheet's title");
    sheet->add_option("--columns", request->Columns, "pictures in a row (default 3)")
        ->check(CLI::Range(1, 12));
    sheet->add_option("--tile-width", request->TileWidth, "width of a picture on the sheet (default 640)")
        ->check(CLI::Range(64, 4096));
    sheet->add_option("pictures", request->Pictures, "the screenshots, in order")
        ->required()
        ->check(CLI::ExistingFile);
    // Parsing stores the work in `run` without doing it. The closure shares the request, which
    // therefore outlives this function; `run` is held by reference and must still exist when the
    // command line is parsed.
    sheet->callback([request, &run] { run = [request] { return WriteSheet(*request); }; });
}

} // namespace Tools::Screens
