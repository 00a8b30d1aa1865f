#pragma once
/// A picture on the graphics card: an atlas page, the glyph atlas, or a render texture that a
/// camera draws into. Owns its SDL texture; shared by the sprites cut from it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_render.h>

namespace Engine {

/// What the live textures hold at one moment, for the memory budget: the uploaded textures (grey
/// variants and render targets included) and the pixel copies kept beside uploaded pictures.
struct TextureMemory {
    std::int64_t Count = 0;
    std::int64_t Bytes = 0;
    std::int64_t CopyBytes = 0;
    /// The most `Bytes` reached since the last ResetPeak.
    std::int64_t PeakBytes = 0;
};

/// One live texture, for finding what holds the memory.
struct HeldTexture {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::int64_t Bytes = 0; // its grey variant included
};

class Texture {
public:
    /// The sum over every Texture alive now.
    [[nodiscard]] static TextureMemory Held() noexcept;
    /// Starts a new high-water mark of the bytes held (Held().PeakBytes) at what is held now.
    static void ResetPeak() noexcept;
    /// Every Texture alive now, the largest first. Main thread only.
    [[nodiscard]] static std::vector<HeldTexture> HeldList();

    /// Uploads `surface` (any format); keeps a copy of the pixels for the grey variant.
    Texture(SDL_Renderer* renderer, SDL_Surface* surface, std::string name);
    /// Keeps `pixels` (RGBA32) as its own and makes a texture of its size with
    /// nothing uploaded yet: UploadRows fills it a band at a time, so that a big page need not
    /// hold one frame for its whole upload.
    static std::shared_ptr<Texture> Adopt(SDL_Renderer* renderer, std::shared_ptr<SDL_Surface> pixels,
                                          std::string name);
    /// Uploads `count` rows from `first` of the adopted pixels; false when the renderer refuses.
    bool UploadRows(int first, int count);
    /// Lets go of the pixel copy once the picture is uploaded: a grey variant asked for later
    /// decodes `file` again. Only for a texture whose pixels are all that file holds.
    void ReleasePixels(std::filesystem::path file);
    /// An empty texture; `target` makes it one a camera can draw into.
    Texture(SDL_Renderer* renderer, int width, int height, bool target, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] SDL_Texture* Native() const noexcept { return _texture; }
    /// The same picture without colour, for locked or unaffordable things; made on first use.
    /// Falls back to the coloured texture when the pixels cannot be had.
    [[nodiscard]] SDL_Texture* Grey();
    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return _renderer; }

private:
    Texture() = default;

    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _grey = nullptr;
    SDL_Surface* _pixels = nullptr;        // RGBA32 copy, only for uploaded pictures
    std::shared_ptr<SDL_Surface> _adopted; // holds _pixels when they were handed over
    std::filesystem::path _file;           // where the pixels are read again once let go
    int _width = 0;
    int _height = 0;
    std::string _name;
};

} // namespace Engine
