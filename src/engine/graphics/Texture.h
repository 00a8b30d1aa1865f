#pragma once
/// A picture on the graphics card: an atlas page, the glyph atlas, or a render texture that a
/// camera draws into. Owns its SDL texture; shared by the sprites cut from it.
#include <memory>
#include <string>

#include <SDL2/SDL_render.h>

namespace Engine {

class Texture {
public:
    /// Uploads `surface` (any format); keeps a copy of the pixels for the grey variant.
    Texture(SDL_Renderer* renderer, SDL_Surface* surface, std::string name);
    /// An empty texture; `target` makes it one a camera can draw into.
    Texture(SDL_Renderer* renderer, int width, int height, bool target, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] SDL_Texture* Native() const noexcept { return _texture; }
    /// The same picture without colour, for locked or unaffordable things; made on first use.
    [[nodiscard]] SDL_Texture* Grey();
    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return _renderer; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _grey = nullptr;
    SDL_Surface* _pixels = nullptr; // RGBA32 copy, only for uploaded pictures
    int _width = 0;
    int _height = 0;
    std::string _name;
};

} // namespace Engine
