/*
 * Turns files under the content root into shared atlases, sprites and textures, kept in maps by
 * name. A sprite lookup goes from FindSprite through LoadAtlas, which picks the page scale, reads
 * index and page, and hands both to AddAtlas to be parsed and cached. Cached atlases have to match
 * the display scale: SetDisplayScale drops those that no longer do, and AddAtlas stores none that
 * would not. Loading reports trouble by throwing ContentError, which FindSprite turns into a
 * logged fault and a null.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "runtime/Log.h"

namespace Engine {

Assets::Assets(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {}

// A root given by the environment is returned as it stands, without a check that it exists. When
// SDL has no base path to give, `base` stays empty and the candidates are relative to the working
// directory.
std::filesystem::path Assets::FindRoot() {
    if (const char* env = std::getenv("VARNOX_ASSETS"); env && *env) return env;
    std::filesystem::path base;
    if (char* sdlBase = SDL_GetBasePath()) {
        base = sdlBase;
        SDL_free(sdlBase);
    }
    for (const auto& candidate : {base / ".." / "assets", base / "assets", base / ".." / ".." / "assets"})
        if (std::filesystem::is_directory(candidate)) return std::filesystem::weakly_canonical(candidate);
    return base / ".." / "assets";
}

// The comparison is strict, so a magnification of exactly 1.5 stays on the 1x page: display scale
// 1.5 with `onScreen` 1 gives 1, display scale 2 gives 2.
int ChooseAtlasScale(float displayScale, float onScreen) noexcept {
    return displayScale * onScreen > MaxTexelMagnification ? 2 : 1;
}

// The first line starting with `onscreen ` decides; that prefix is 9 characters, so `onscreen 0.5`
// parses `0.5`. Text that is no number, a number out of float's range (stof throws a logic_error
// for both) and a value of zero or less all end in 1.
float OnScreenOf(const std::string& index) {
    std::istringstream lines(index);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("onscreen ")) continue;
        try {
            const float value = std::stof(line.substr(9));
            if (value > 0) return value;
        } catch (const std::logic_error&) {
        }
        break;
    }
    return 1;
}

void Assets::SetDisplayScale(float scale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0) || scale == _displayScale) return;
    _displayScale = scale;
    // Going from 1 to 2, a 1x atlas with OnScreen 1 is dropped (2 > 1.5 asks for the 2x page),
    // while a 1x atlas with OnScreen 0.5 stays (1.0 does not).
    std::erase_if(_atlases, [scale](const auto& entry) {
        return ChooseAtlasScale(scale, entry.second->OnScreen) != entry.second->Scale;
    });
}

int Assets::ScaleOf(std::string_view name) {
    auto it = _onScreen.find(name);
    if (it == _onScreen.end()) {
        float onScreen = 1;
        try {
            onScreen = OnScreenOf(ReadText("Atlases/" + std::string(name) + "@1x.txt"));
        } catch (const ContentError&) { // an atlas made in memory, or one not built: the screens' size
        }
        // The fallback of 1 is remembered as well, so an absent index is not looked for again;
        // NoteOnScreen can still replace it.
        it = _onScreen.emplace(std::string(name), onScreen).first;
    }
    return ChooseAtlasScale(_displayScale, it->second);
}

void Assets::NoteOnScreen(std::string_view name, float onScreen) {
    _onScreen.insert_or_assign(std::string(name), onScreen);
}

std::string Assets::ReadText(std::string_view path) const {
    std::ifstream in(_root / std::string(path), std::ios::binary);
    if (!in) throw ContentError("missing content file " + std::string(path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Assets::AtlasNames() const {
    std::vector<std::string> names;
    std::error_code error;
    constexpr std::string_view page = "@1x.txt"; // every atlas has its 1x index
    for (const auto& entry : std::filesystem::directory_iterator(_root / "Atlases", error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > page.size() && file.ends_with(page))
            names.push_back(file.substr(0, file.size() - page.size()));
    }
    std::ranges::sort(names);
    return names;
}

void Assets::ReleaseAtlas(std::string_view name) {
    if (auto it = _atlases.find(name); it != _atlases.end()) _atlases.erase(it);
}

std::shared_ptr<const Atlas> Assets::FindLoadedAtlas(std::string_view name) const {
    auto it = _atlases.find(name);
    return it == _atlases.end() ? nullptr : it->second;
}

std::shared_ptr<const Atlas> Assets::LoadAtlas(std::string_view name) {
    if (auto loaded = FindLoadedAtlas(name)) return loaded;
    const int scale = ScaleOf(name);
    const std::string stem = "Atlases/" + std::string(name) + "@" + std::to_string(scale) + "x";
    const std::string index = ReadText(stem + ".txt");
    const std::filesystem::path png = _root / (stem + ".png");
    SDL_Surface* surface = IMG_Load(png.string().c_str());
    if (!surface) throw ContentError("cannot read the atlas page " + png.string() + ": " + IMG_GetError());
    // Owns the surface until AddAtlas has returned, so it is freed after the upload and also when
    // a broken index makes AddAtlas throw.
    std::shared_ptr<SDL_Surface> page(surface, SDL_FreeSurface);
    return AddAtlas(name, scale, index, *page);
}

std::shared_ptr<const Atlas> Assets::AddAtlas(std::string_view name, int scale, const std::string& index,
                                              SDL_Surface& surface) {
    return AddAtlas(name, scale, index, std::make_shared<Texture>(_renderer, &surface, std::string(name)));
}

std::shared_ptr<const Atlas> Assets::AddAtlas(std::string_view name, int scale, const std::string& index,
                                              std::shared_ptr<Texture> page) {
    const std::string stem = "Atlases/" + std::string(name) + "@" + std::to_string(scale) + "x";
    auto atlas = std::make_shared<Atlas>();
    atlas->Name = std::string(name);
    atlas->Scale = scale;
    atlas->OnScreen = OnScreenOf(index);
    std::istringstream lines(index);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind != "sprite") continue;
        auto sprite = std::make_shared<Sprite>();
        fields >> sprite->Name >> sprite->Region.x >> sprite->Region.y >> sprite->Region.w >>
            sprite->Region.h >> sprite->Pivot.x >> sprite->Pivot.y >> sprite->Border.x >> sprite->Border.y >>
            sprite->Border.z >> sprite->Border.w;
        if (!fields)
            throw ContentError(stem + ".txt:" + std::to_string(lineNumber) +
                               ": a sprite line needs 11 fields");
        // A twelfth field: the sprite's own page pixels per unit, for art packed larger than the page.
        float own = 0;
        sprite->Scale = fields >> own && own > 0 ? own : static_cast<float>(scale);
        // Shared ownership: a sprite still in use keeps the page alive after its atlas has been
        // dropped from the map.
        sprite->Page = page;
        atlas->Sprites[sprite->Name] = std::move(sprite);
    }
    // The page's own pixels go once it is uploaded: the few buttons that turn grey read the
    // file again. A page made in memory keeps them, having no file to read.
    if (const std::filesystem::path png = _root / (stem + ".png"); std::filesystem::exists(png))
        page->ReleasePixels(png);
    // Kept for the next load only at the scale this screen takes it at.
    NoteOnScreen(name, atlas->OnScreen);
    // The display scale may have changed since `scale` was chosen, as when a page was decoded in
    // the background. The caller still gets the atlas, but a 1x page where 2x is now needed is not
    // cached, so the next LoadAtlas reads the right one.
    if (scale == ChooseAtlasScale(_displayScale, atlas->OnScreen)) _atlases[std::string(name)] = atlas;
    return atlas;
}

// Splits at the first slash, so in `a/b/c` the atlas is `a` and the sprite `b/c`. A failed atlas
// load is not remembered: the next call tries the files again, though the same text is logged
// once.
SpritePtr Assets::FindSprite(std::string_view address) {
    const auto slash = address.find('/');
    if (slash == std::string_view::npos) {
        ReportMissing("sprite address without an atlas: " + std::string(address));
        return nullptr;
    }
    std::shared_ptr<const Atlas> atlas;
    try {
        atlas = LoadAtlas(address.substr(0, slash));
    } catch (const ContentError& error) {
        ReportMissing(error.what());
        return nullptr;
    }
    const auto it = atlas->Sprites.find(address.substr(slash + 1));
    if (it == atlas->Sprites.end()) {
        ReportMissing("missing sprite " + std::string(address));
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) {
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;
    SDL_Surface* surface = IMG_Load((_root / std::string(path)).string().c_str());
    if (!surface) throw ContentError("cannot read the picture " + std::string(path) + ": " + IMG_GetError());
    auto texture = std::make_shared<Texture>(_renderer, surface, std::string(path));
    SDL_FreeSurface(surface);
    texture->ReleasePixels(_root / std::string(path));
    _textures[std::string(path)] = texture;
    return texture;
}

// `_reported` outlives TakeFaults, which empties `_faults` alone: a text already taken is neither
// logged nor queued a second time.
void Assets::ReportMissing(std::string text) {
    if (std::find(_reported.begin(), _reported.end(), text) != _reported.end()) return;
    Runtime::Log::Warning(text);
    _reported.push_back(text);
    _faults.push_back(std::move(text));
}

std::vector<std::string> Assets::TakeFaults() { return std::exchange(_faults, {}); }

} // namespace Engine
