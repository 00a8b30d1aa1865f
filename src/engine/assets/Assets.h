#pragma once
/// The built content, found from any working directory: `VARNOX_ASSETS`, else `../assets` beside
/// the executable, else `assets` beside it. Atlases are packed by the content build at two scales;
/// the window's size picks one (`SetAtlasScale`), and sprites measure the same at either.
/// Sprites are named by address "atlas/sprite". What is missing is logged once and kept in
/// `Faults()` for the play driver; a missing sprite is null, never a failure of the frame.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/graphics/Sprite.h"

namespace Engine {

/// A content file that is broken: the text names the file and, where it can, the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Atlas {
    std::string Name;
    int Scale = 1;
    std::map<std::string, SpritePtr, std::less<>> Sprites;
};

class Assets {
public:
    Assets(SDL_Renderer* renderer, std::filesystem::path root);

    static std::filesystem::path FindRoot();
    [[nodiscard]] const std::filesystem::path& Root() const noexcept { return _root; }

    /// 1 or 2: the atlas pages loaded from now on. Changing it drops the loaded pages.
    void SetAtlasScale(int scale);
    [[nodiscard]] int AtlasScale() const noexcept { return _scale; }

    /// Loads (once) the atlas called `name`; ContentError when it is not built.
    std::shared_ptr<const Atlas> LoadAtlas(std::string_view name);
    /// The names of the atlases the content build packed (what LoadAtlas accepts), sorted. Reads
    /// the folder: safe off the main thread.
    [[nodiscard]] std::vector<std::string> AtlasNames() const;
    /// Forgets a loaded atlas: its page goes as soon as no sprite of it is in use any more, and the
    /// next LoadAtlas reads it again. For art that belongs to one stretch of the game (a level's
    /// scenery), so that it is not held for the rest of the process.
    void ReleaseAtlas(std::string_view name);
    /// An atlas already loaded at the current scale, or null.
    [[nodiscard]] std::shared_ptr<const Atlas> FindLoadedAtlas(std::string_view name) const;
    /// Makes an atlas from its index text and decoded page (the asynchronous loader's last step).
    std::shared_ptr<const Atlas> AddAtlas(std::string_view name, int scale, const std::string& index,
                                          SDL_Surface& page);
    /// The same with the page already uploaded.
    std::shared_ptr<const Atlas> AddAtlas(std::string_view name, int scale, const std::string& index,
                                          std::shared_ptr<Texture> page);
    /// The sprite at "atlas/sprite", or null (logged as missing).
    SpritePtr FindSprite(std::string_view address);
    /// A picture file under the root (not packed).
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    /// A whole file under the root; ContentError when absent.
    std::string ReadText(std::string_view path) const;
    [[nodiscard]] std::filesystem::path PathOf(std::string_view path) const {
        return _root / std::string(path);
    }

    void ReportMissing(std::string text);
    [[nodiscard]] std::vector<std::string> TakeFaults();

    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return _renderer; }

private:
    SDL_Renderer* _renderer;
    std::filesystem::path _root;
    int _scale = 1;
    std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> _atlases;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::vector<std::string> _faults;
    std::vector<std::string> _reported;
};

} // namespace Engine
