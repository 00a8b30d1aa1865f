#pragma once
/// The UI's sprites by address, for the life of the process. The first request for any sprite of
/// an atlas loads the whole atlas once; requests that come while it loads wait for it; later ones
/// are answered at once from the cache. Nothing is unloaded.
///
/// An atlas that fails to load is logged, and every request that waited for it yields null; the
/// next request tries the load again. A sprite the atlas lacks yields null (the view keeps the
/// sprite it had). Main thread only; one instance, in the project's scope.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/AssetLoader.h"
#include "runtime/FrameLoop.h"
#include "ui/framework/atlas/AssetReferenceAddress.h"

namespace Game::UI::Atlas {

class SpriteAtlasRegistry {
public:
    SpriteAtlasRegistry(Runtime::FrameLoop& loop, Engine::AssetLoader& loader);
    SpriteAtlasRegistry(const SpriteAtlasRegistry&) = delete;
    SpriteAtlasRegistry& operator=(const SpriteAtlasRegistry&) = delete;
    ~SpriteAtlasRegistry();

    /// The sprite, or null; ends in a later frame when its atlas is still to be loaded.
    Runtime::Task<Engine::SpritePtr> LoadSprite(AssetReferenceAddress address);
    /// Every sprite of the atlas is in the cache.
    [[nodiscard]] bool IsLoaded(std::string_view atlas) const;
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
    };

    static Runtime::Task<> LoadAtlas(Engine::AssetLoader& loader, std::shared_ptr<Shared> shared,
                                     std::shared_ptr<AtlasState> state, std::string atlas);

    Runtime::FrameLoop& _loop;
    Engine::AssetLoader& _loader;
    std::shared_ptr<Shared> _shared;
    int _loadsStarted = 0;
};

} // namespace Game::UI::Atlas
