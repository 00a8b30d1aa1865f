#pragma once
/// The UI's sprites by address, for the life of the process. The first request for any sprite of
/// an atlas loads the whole atlas once; requests that come while it loads wait for it; later ones
/// are answered at once from the cache. Nothing is unloaded.
///
/// An atlas that fails to load is logged, and every request that waited for it yields null; the
/// next request tries the load again. A sprite the atlas lacks yields null (the view keeps the
/// sprite it had). Sprites whose names end in "(Clone)" are kept under the name without it.
///
/// Scenes name atlases by their catalogue key (ReferenceAtlasedSprite): PreloadNaming reads the
/// catalogue once at start-up, and until it has, or for a key it does not know, such a request
/// yields null at once. Main thread only; one instance, in the project's scope.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "runtime/FrameLoop.h"
#include "ui/framework/atlas/AssetReferenceAddress.h"
#include "ui/framework/atlas/ReferenceAtlasedSprite.h"

namespace Game::UI::Atlas {

class SpriteAtlasRegistry {
public:
    SpriteAtlasRegistry(Runtime::FrameLoop& loop, Engine::AssetLoader& loader);
    SpriteAtlasRegistry(const SpriteAtlasRegistry&) = delete;
    SpriteAtlasRegistry& operator=(const SpriteAtlasRegistry&) = delete;
    ~SpriteAtlasRegistry();

    static constexpr std::string_view Clone = "(Clone)";
    /// How long start-up waits for the catalogue, in game seconds.
    static constexpr double NamingTimeoutSeconds = 5;

    /// Learns which catalogue keys name atlases; ends when the catalogue has been read, or after
    /// NamingTimeoutSeconds with what is known by then.
    Runtime::Task<> PreloadNaming();
    /// The sprite, or null; ends in a later frame when its atlas is still to be loaded.
    Runtime::Task<Engine::SpritePtr> LoadSprite(AssetReferenceAddress address);
    /// The sprite a scene chose, or null (no reference, or a key the catalogue does not name).
    Runtime::Task<Engine::SpritePtr> LoadSprite(std::optional<ReferenceAtlasedSprite> reference);
    /// Loads one atlas and caches its sprites. It does not look whether the atlas is loading
    /// already: LoadSprite does.
    Runtime::Task<> PreloadAtlasAsync(std::string atlas);
    /// Every sprite of the atlas is in the cache.
    [[nodiscard]] bool IsLoaded(std::string_view atlas) const;
    /// The primary key of the atlas that the reference's key names, once the catalogue is read.
    [[nodiscard]] std::optional<std::string> TryGetPrimaryName(const ReferenceAtlasedSprite& reference) const;
    /// Atlas loads started since the registry was made (failed ones included).
    [[nodiscard]] int LoadsStarted() const noexcept { return _loadsStarted; }

private:
    enum class Status : std::uint8_t {
        Loading = 0,
        Loaded = 1,
        Failed = 2
    };
    struct AtlasState {
        Status Now = Status::Loading;
    };
    struct Shared {
        std::unordered_map<AssetReferenceAddress, Engine::SpritePtr> Sprites;
        std::unordered_map<std::string, std::shared_ptr<AtlasState>> Atlases;
        std::unordered_map<std::string, std::string> PrimaryKeys; // catalogue key -> atlas
    };
    struct Listing {
        std::vector<std::string> Names;
        bool Done = false;
    };
    static Runtime::Task<> ReadCatalogue(Engine::AssetLoader& loader, std::shared_ptr<Listing> listing);

    static Runtime::Task<> LoadAtlas(Engine::AssetLoader& loader, std::shared_ptr<Shared> shared,
                                     std::shared_ptr<AtlasState> state, std::string atlas);

    Runtime::FrameLoop& _loop;
    Engine::AssetLoader& _loader;
    std::shared_ptr<Shared> _shared;
    int _loadsStarted = 0;
};

} // namespace Game::UI::Atlas
