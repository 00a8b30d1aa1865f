#include "ui/framework/atlas/SpriteAtlasRegistry.h"

#include <exception>
#include <utility>

#include "runtime/Log.h"

namespace Game::UI::Atlas {

SpriteAtlasRegistry::SpriteAtlasRegistry(Runtime::FrameLoop& loop, Engine::AssetLoader& loader)
    : _loop(loop), _loader(loader), _shared(std::make_shared<Shared>()) {}

SpriteAtlasRegistry::~SpriteAtlasRegistry() = default;

bool SpriteAtlasRegistry::IsLoaded(std::string_view atlas) const {
    auto it = _shared->Atlases.find(std::string(atlas));
    return it != _shared->Atlases.end() && it->second->Now == Status::Loaded;
}

Runtime::Task<Engine::SpritePtr> SpriteAtlasRegistry::LoadSprite(AssetReferenceAddress address) {
    std::shared_ptr<Shared> shared = _shared; // the requests may outlive the registry
    std::shared_ptr<AtlasState>& slot = shared->Atlases[address.Atlas()];
    if (!slot || slot->Now == Status::Failed) {
        slot = std::make_shared<AtlasState>();
        ++_loadsStarted;
        Runtime::Forget(LoadAtlas(_loader, shared, slot, address.Atlas()));
    }
    std::shared_ptr<AtlasState> state = slot;
    if (state->Now == Status::Loading)
        co_await _loop.WaitWhile([state] { return state->Now == Status::Loading; });
    if (state->Now != Status::Loaded) co_return nullptr;
    auto it = shared->Sprites.find(address);
    if (it == shared->Sprites.end()) {
        Runtime::Log::Warning("the atlas " + address.Atlas() + " has no sprite " + address.Sprite());
        co_return nullptr;
    }
    co_return it->second;
}

Runtime::Task<> SpriteAtlasRegistry::LoadAtlas(Engine::AssetLoader& loader, std::shared_ptr<Shared> shared,
                                               std::shared_ptr<AtlasState> state, std::string atlas) {
    try {
        std::shared_ptr<const Engine::Atlas> loaded = co_await loader.LoadAtlasAsync(atlas);
        for (const auto& [name, sprite] : loaded->Sprites)
            shared->Sprites[AssetReferenceAddress(atlas, name)] = sprite;
        state->Now = Status::Loaded;
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, "the atlas " + atlas + " did not load");
        state->Now = Status::Failed;
    }
}

} // namespace Game::UI::Atlas
