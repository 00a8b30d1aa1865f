/*
 * Finds sprites by atlas and name, loading an atlas on the first request for one of its sprites. A
 * scene's reference is first turned into an address through PrimaryKeys, which PreloadNaming
 * fills, and then takes the same path as a direct address. LoadSprite starts or joins the atlas's
 * load, waits until its AtlasState leaves Loading and then reads the sprite cache that LoadAtlas
 * has filled. The maps live in Shared, which the running loads hold too, so they stay valid when
 * the registry goes first.
 */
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

std::optional<std::string>
SpriteAtlasRegistry::TryGetPrimaryName(const ReferenceAtlasedSprite& reference) const {
    auto it = _shared->PrimaryKeys.find(reference.AssetId);
    if (it == _shared->PrimaryKeys.end()) return std::nullopt;
    return it->second;
}

// Runs apart from PreloadNaming and owns a share of the listing, so it may still write to it after
// the deadline. A failed read sets Done as well, with Names empty, which ends the wait early
// instead of at the deadline.
Runtime::Task<> SpriteAtlasRegistry::ReadCatalogue(Engine::AssetLoader& loader,
                                                   std::shared_ptr<Listing> listing) {
    try {
        listing->Names = co_await loader.ListAtlasesAsync();
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, "the atlas catalogue could not be read");
    }
    listing->Done = true;
}

Runtime::Task<> SpriteAtlasRegistry::PreloadNaming() {
    std::shared_ptr<Shared> shared = _shared;
    Runtime::FrameLoop& loop = _loop;
    auto listing = std::make_shared<Listing>();
    Runtime::Forget(ReadCatalogue(_loader, listing));
    const double deadline = loop.Time() + NamingTimeoutSeconds;
    co_await loop.WaitUntil([listing, &loop, deadline] { return listing->Done || loop.Time() >= deadline; });
    if (!listing->Done)
        Runtime::Log::Warning(
            "the atlas catalogue was not read in time; scenes' atlas images stay as they are");
    // An atlas of the built content is known by its name, which is also the key it is loaded by.
    for (const std::string& name : listing->Names)
        shared->PrimaryKeys[name] = name;
}

// Not a coroutine: the new state is in the map when the call returns, and LoadSprite relies on
// that. A retry puts a fresh state in place of the failed one; requests that waited on the old
// state hold it themselves and still see Failed.
Runtime::Task<> SpriteAtlasRegistry::PreloadAtlasAsync(std::string atlas) {
    std::shared_ptr<AtlasState>& slot = _shared->Atlases[atlas];
    slot = std::make_shared<AtlasState>(); // marked started before the first wait
    ++_loadsStarted;
    return LoadAtlas(_loader, _shared, slot, std::move(atlas));
}

Runtime::Task<Engine::SpritePtr>
SpriteAtlasRegistry::LoadSprite(std::optional<ReferenceAtlasedSprite> reference) {
    if (!reference) return Runtime::FromResult(Engine::SpritePtr{});
    std::optional<std::string> atlas = TryGetPrimaryName(*reference);
    if (!atlas) return Runtime::FromResult(Engine::SpritePtr{});
    return LoadSprite(AssetReferenceAddress(std::move(*atlas), std::move(reference->SubObjectName)));
}

Runtime::Task<Engine::SpritePtr> SpriteAtlasRegistry::LoadSprite(AssetReferenceAddress address) {
    std::shared_ptr<Shared> shared = _shared; // the requests may outlive the registry
    auto found = shared->Atlases.find(address.Atlas());
    if (found == shared->Atlases.end() || found->second->Now == Status::Failed)
        Runtime::Forget(PreloadAtlasAsync(address.Atlas()));
    // Looked up again, as the call above may have added or replaced the entry.
    std::shared_ptr<AtlasState> state = shared->Atlases[address.Atlas()];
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
        for (const auto& [name, sprite] : loaded->Sprites) {
            if (!sprite) continue;
            if (!name.ends_with(Clone)) {
                shared->Sprites[AssetReferenceAddress(atlas, name)] = sprite;
                continue;
            }
            // A copied sprite keeps its original's name with the suffix; it is known without it.
            auto renamed = std::make_shared<Engine::Sprite>(*sprite);
            // For example, "coin(Clone)" has 11 characters and the suffix 7, so the first 4
            // remain: "coin". The name is set on a copy, which leaves the atlas's own sprite as it
            // was.
            renamed->Name = name.substr(0, name.size() - Clone.size());
            shared->Sprites[AssetReferenceAddress(atlas, renamed->Name)] = std::move(renamed);
        }
        // Set after the last sprite is stored, since a waiting request reads the cache as soon as
        // it sees Loaded.
        state->Now = Status::Loaded;
    } catch (const std::exception& failure) {
        Runtime::Log::Exception(failure, "the atlas " + atlas + " did not load");
        state->Now = Status::Failed;
    }
}

} // namespace Game::UI::Atlas
