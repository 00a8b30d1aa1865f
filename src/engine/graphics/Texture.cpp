/*
 * Wraps SDL textures and keeps count of the memory they take. A texture starts from a surface,
 * from adopted pixels that UploadRows then sends in bands, or empty, for instance as a camera's
 * target; each way enters it in the live set and the counters, and the destructor takes it out
 * again. The copy of the pixels in main memory stays until ReleasePixels. Grey builds its variant
 * on first use from that copy or, once it is gone, from the file named at its release.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>

#include <SDL2/SDL_image.h>

#include "runtime/Log.h"

namespace Engine {

namespace {

// textureBytes counts the textures, grey variants included, and copyBytes the pixels kept in main
// memory. The peak follows textureBytes alone.
std::atomic<std::int64_t> liveTextures{0}, textureBytes{0}, copyBytes{0}, peakBytes{0};

/// Adds to the bytes held and raises the high-water mark with them.
void AddBytes(std::int64_t bytes) {
    const std::int64_t now = textureBytes += bytes;
    std::int64_t peak = peakBytes;
    // A failed exchange loads the current peak into `peak`, so the loop ends as soon as another
    // thread has stored a higher one.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

// Four bytes per pixel, widened before multiplying: 30000x30000 comes to 3.6 billion, more than a
// 32-bit int holds.
std::int64_t BytesOf(int width, int height) { return std::int64_t{width} * height * 4; }

/// Textures are made and dropped on the main thread only. Never destroyed, so that a texture
/// that outlives the statics can still leave it.
std::set<const Texture*>& LiveSet() {
    static auto* live = new std::set<const Texture*>();
    return *live;
}

} // namespace

TextureMemory Texture::Held() noexcept { return {liveTextures, textureBytes, copyBytes, peakBytes}; }

// The next peak is measured from what is held now, not from zero.
void Texture::ResetPeak() noexcept { peakBytes = textureBytes.load(); }

std::vector<HeldTexture> Texture::HeldList() {
    std::vector<HeldTexture> list;
    for (const Texture* texture : LiveSet())
        list.push_back({texture->_name, texture->_width, texture->_height,
                        BytesOf(texture->_width, texture->_height) * (texture->_grey ? 2 : 1)});
    std::ranges::stable_sort(list,
                             [](const HeldTexture& a, const HeldTexture& b) { return a.Bytes > b.Bytes; });
    return list;
}

Texture::Texture(SDL_Renderer* renderer, SDL_Surface* surface, std::string name)
    : _renderer(renderer), _name(std::move(name)) {
    // The conversion makes a copy of our own, so the caller keeps its surface, and it fixes the
    // byte order that Grey counts on.
    _pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!_pixels) throw std::runtime_error("cannot convert the picture " + _name + ": " + SDL_GetError());
    _width = _pixels->w;
    _height = _pixels->h;
    _texture = SDL_CreateTextureFromSurface(renderer, _pixels);
    if (!_texture) throw std::runtime_error("cannot upload the picture " + _name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    // Counted after the last SDL step that can throw, so a failed load leaves no trace in the
    // totals.
    ++liveTextures;
    LiveSet().insert(this);
    AddBytes(BytesOf(_width, _height));
    copyBytes += BytesOf(_width, _height);
}

// Shares the surface instead of copying it, which is why another format is refused rather than
// converted. The texture starts with undefined content: UploadRows has to cover all its rows
// before it is drawn.
std::shared_ptr<Texture> Texture::Adopt(SDL_Renderer* renderer, std::shared_ptr<SDL_Surface> pixels,
                                        std::string name) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32)
        throw std::runtime_error("the picture " + name + " is not RGBA32");
    std::shared_ptr<Texture> texture(new Texture());
    texture->_renderer = renderer;
    texture->_name = std::move(name);
    texture->_pixels = pixels.get();
    // A set _adopted means the surface belongs to the shared pointer, so ReleasePixels and the
    // destructor must not free _pixels themselves.
    texture->_adopted = std::move(pixels);
    texture->_width = texture->_pixels->w;
    texture->_height = texture->_pixels->h;
    texture->_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->_width, texture->_height);
    if (!texture->_texture)
        throw std::runtime_error("cannot make the texture " + texture->_name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(texture->_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture->_texture, SDL_ScaleModeLinear);
    ++liveTextures;
    LiveSet().insert(texture.get());
    AddBytes(BytesOf(texture->_width, texture->_height));
    copyBytes += BytesOf(texture->_width, texture->_height);
    return texture;
}

// Rows outside the picture are cut off: with a height of 100, first 90 and count 20 send 10 rows.
// An empty band succeeds; after ReleasePixels, or for a texture made without pixels, the answer is
// false.
bool Texture::UploadRows(int first, int count) {
    if (!_texture || !_pixels) return false;
    first = std::clamp(first, 0, _height);
    count = std::clamp(count, 0, _height - first);
    if (count == 0) return true;
    const SDL_Rect band{0, first, _width, count};
    const auto* row =
        static_cast<const Uint8*>(_pixels->pixels) + static_cast<std::ptrdiff_t>(first) * _pixels->pitch;
    return SDL_UpdateTexture(_texture, &band, row, _pixels->pitch) == 0;
}

// Keeps no copy in main memory, so copyBytes stays as it is and Grey returns the plain texture.
Texture::Texture(SDL_Renderer* renderer, int width, int height, bool target, std::string name)
    : _renderer(renderer), _width(width), _height(height), _name(std::move(name)) {
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!_texture) throw std::runtime_error("cannot make the texture " + _name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    ++liveTextures;
    LiveSet().insert(this);
    AddBytes(BytesOf(_width, _height));
}

// From here on UploadRows fails and Grey decodes `file`; with an empty path Grey falls back to the
// plain texture. A second call changes nothing, not even the path.
void Texture::ReleasePixels(std::filesystem::path file) {
    if (!_pixels) return;
    _file = std::move(file);
    if (!_adopted) SDL_FreeSurface(_pixels);
    _adopted.reset();
    _pixels = nullptr;
    copyBytes -= BytesOf(_width, _height);
}

Texture::~Texture() {
    if (_grey) SDL_DestroyTexture(_grey);
    if (_texture) SDL_DestroyTexture(_texture);
    if (_pixels && !_adopted) SDL_FreeSurface(_pixels);
    // Only a finished constructor counted the texture.
    if (!_texture) return;
    --liveTextures;
    LiveSet().erase(this);
    // _grey is already destroyed and serves only as a flag that its bytes were added.
    textureBytes -= BytesOf(_width, _height) * (_grey ? 2 : 1);
    if (_pixels) copyBytes -= BytesOf(_width, _height);
}

SDL_Texture* Texture::Grey() {
    if (_grey) return _grey;
    if (!_pixels && _file.empty()) return _texture;
    // The kept copy, or the file decoded again; either way a picture of our own to turn grey.
    SDL_Surface* grey = nullptr;
    if (_pixels) {
        grey = SDL_ConvertSurfaceFormat(_pixels, SDL_PIXELFORMAT_RGBA32, 0);
    } else if (SDL_Surface* decoded = IMG_Load(_file.string().c_str())) {
        grey = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        // Sprite regions are in pixels of the page, so a file whose size has changed would show
        // the wrong parts.
        if (grey && (grey->w != _width || grey->h != _height)) {
            SDL_FreeSurface(grey);
            grey = nullptr;
        }
    }
    if (!grey) {
        Runtime::Log::Warning("no grey variant of the picture " + _name + ": " + SDL_GetError());
        _file.clear(); // asked once, not at every frame
        return _texture;
    }
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<Uint8*>(grey->pixels) + static_cast<std::ptrdiff_t>(y) * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;
            // Luma, lifted a little so that grey buttons read as grey rather than dark.
            const int luma = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
            // The weights add up to 256, so the shift brings luma back to 0..255, which is then
            // mapped to 40..255. Pure red: 255 * 77 >> 8 = 76, and 40 + 76 * 215 / 255 = 104.
            // Alpha is left alone, so the outline stays.
            const Uint8 v = static_cast<Uint8>(std::min(255, 40 + luma * 215 / 255));
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(grey);
    _grey = SDL_CreateTextureFromSurface(_renderer, grey);
    SDL_FreeSurface(grey);
    if (!_grey) return _texture;
    // The variant is as large as the page; HeldList and the destructor count a texture with one
    // twice to match.
    AddBytes(BytesOf(_width, _height));
    SDL_SetTextureBlendMode(_grey, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_grey, SDL_ScaleModeLinear);
    return _grey;
}

} // namespace Engine
