#pragma once
/// The built content, found from any working directory: `VARNOX_ASSETS`, else `../assets` beside
/// the executable, else `assets` beside it. Atlases are packed by the content build at two scales,
/// and sprites measure the same at either. Each atlas is loaded at the scale its art needs on this
/// screen (`ChooseAtlasScale`): its index says how large a pixel of its 1x page draws in the
/// reference window (`onscreen`, 1 for the screens' own art), and the window's scale over the
/// reference (`SetDisplayScale`) says how much larger it draws here.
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
    /// Output pixels one pixel of the 1x page covers in the reference window, where the art is
    /// drawn at its largest.
    float OnScreen = 1;
    std::map<std::string, SpritePtr, std::less<>> Sprites;
};

/// The most output pixels one texel may cover before the 2x page is taken: below it the 1x page
/// is as sharp as the eye can tell at a player's distance, and half the memory of the 2x one.
inline constexpr float MaxTexelMagnification = 1.5f;

/// The page scale (1 or 2) for art whose 1x pixel covers `onScreen` output pixels in the reference
/// window, on a screen `displayScale` times the reference.
[[nodiscard]] int ChooseAtlasScale(float displayScale, float onScreen) noexcept;

/// The `onscreen` line of an atlas index; 1 when it has none.
[[nodiscard]] float OnScreenOf(const std::string& index);

class Assets {
public:
    Assets(SDL_Renderer* renderer, std::filesystem::path root);

    static std::filesystem::path FindRoot();
    [[nodiscard]] const std::filesystem::path& Root() const noexcept { return _root; }

    /// How many times the reference window's size the screen is (the UI's scale). An atlas whose
    /// page scale it changes is dropped, to be loaded again at its new scale.
    void SetDisplayScale(float scale);
    [[nodiscard]] float DisplayScale() const noexcept { return _displayScale; }
    /// The page scale for the screens' own art (an atlas drawn at its pixels' size).
    [[nodiscard]] int AtlasScale() const noexcept { return ChooseAtlasScale(_displayScale, 1); }
    /// The page scale for the atlas called `name` on this screen; reads its 1x index the first time.
    [[nodiscard]] int ScaleOf(std::string_view name);
    /// Notes an atlas's `onscreen` figure, read off the main thread from its 1x index.
    void NoteOnScreen(std::string_view name, float onScreen);

    /// Loads (once) the atlas called `name`; ContentError when it is not built.
    std::shared_ptr<const Atlas> LoadAtlas(std::string_view name);
    /// The names of the atlases the content build packed (what LoadAtlas accepts), sorted. Reads
    /// the folder: safe off the main thread.
    [[nodiscard]] std::vector<std::string> AtlasNames() const;
    /// Forgets a loaded atlas: its page goes as soon as no sprite of it is in use any more, and the
    /// next LoadAtlas reads it again. For art that belongs to one stretch of the game (a level's
    /// scenery), so that it is not held for the rest of the process.
    void ReleaseAtlas(std::string_view name);
    /// An atlas already loaded at its scale for this screen, or null.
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
    float _displayScale = 1;
    std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> _atlases;
    std::map<std::string, float, std::less<>> _onScreen;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::vector<std::string> _faults;
    std::vector<std::string> _reported;
};

} // namespace Engine
