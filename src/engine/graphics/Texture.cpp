#include "engine/graphics/Texture.h"

#include <stdexcept>

namespace Engine {

Texture::Texture(SDL_Renderer* renderer, SDL_Surface* surface, std::string name)
    : _renderer(renderer), _name(std::move(name)) {
    _pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!_pixels) throw std::runtime_error("cannot convert the picture " + _name + ": " + SDL_GetError());
    _width = _pixels->w;
    _height = _pixels->h;
    _texture = SDL_CreateTextureFromSurface(renderer, _pixels);
    if (!_texture) throw std::runtime_error("cannot upload the picture " + _name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
}

Texture::Texture(SDL_Renderer* renderer, int width, int height, bool target, std::string name)
    : _renderer(renderer), _width(width), _height(height), _name(std::move(name)) {
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!_texture) throw std::runtime_error("cannot make the texture " + _name + ": " + SDL_GetError());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
}

Texture::~Texture() {
    if (_grey) SDL_DestroyTexture(_grey);
    if (_texture) SDL_DestroyTexture(_texture);
    if (_pixels) SDL_FreeSurface(_pixels);
}

SDL_Texture* Texture::Grey() {
    if (_grey || !_pixels) return _grey ? _grey : _texture;
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(_pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!grey) return _texture;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<Uint8*>(grey->pixels) + static_cast<std::ptrdiff_t>(y) * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;
            // Luma, lifted a little so that grey buttons read as grey rather than dark.
            const int luma = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
            const Uint8 v = static_cast<Uint8>(std::min(255, 40 + luma * 215 / 255));
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(grey);
    _grey = SDL_CreateTextureFromSurface(_renderer, grey);
    SDL_FreeSurface(grey);
    if (!_grey) return _texture;
    SDL_SetTextureBlendMode(_grey, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_grey, SDL_ScaleModeLinear);
    return _grey;
}

} // namespace Engine
