/*
 * Resolves addresses to template paths and loads unit visuals ahead of their use. A unit's setup
 * becomes a key, the key is looked up in the catalogue, and the template found is instantiated
 * under an inactive root, where it stays; LoadUnit then hands out only its path. Callers that ask
 * for the same thing meet through shared state, the catalogue's reading flag and the cache
 * entries, and wait on the frame loop until it changes. A catalogue reports failure by throwing,
 * whereas a visual's failure is kept as the state of its entry.
 */
#include "battle/presentation/WarfrayAddressableHolder.h"

#include <exception>

#include <yaml-cpp/yaml.h>

#include "runtime/Cancellation.h"
#include "runtime/Log.h"

namespace Game::Battle {

using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;

// ---- Catalogues

AddressCatalogue::AddressCatalogue(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, std::string file)
    : _loop(loop), _loader(loader), _file(std::move(file)) {}

Runtime::Task<> AddressCatalogue::LoadAsync() {
    if (_addresses) co_return;
    // The failure count tells a waiter that its read has ended even if another has begun since.
    // Say it starts waiting at 0: the read fails, the count becomes 1 and a new caller sets the
    // reading flag again; the changed count still wakes the waiter, which then finds no addresses
    // and throws.
    if (_reading) {
        // Somebody else is reading it: share that read, and its failure.
        const std::uint64_t failures = _failures;
        co_await _loop.WaitUntil([this, failures] { return !_reading || _failures != failures; });
        if (!_addresses) throw Engine::ContentError(_file + ": the catalogue could not be read");
        co_return;
    }
    _reading = true;
    try {
        const std::string text = co_await _loader.ReadTextAsync(_file);
        // Filled apart and moved into place only when complete, so a bad entry halfway leaves the
        // catalogue unread and the next call starts over.
        std::map<std::string, std::string, std::less<>> addresses;
        const YAML::Node root = YAML::Load(text);
        const YAML::Node list = root["addresses"];
        if (!list || !list.IsMap()) throw Engine::ContentError(_file + ": no map of addresses");
        for (const auto& entry : list) {
            if (!entry.second.IsScalar())
                throw Engine::ContentError(_file + ":" + std::to_string(entry.second.Mark().line + 1) +
                                           ": an address names one template path");
            addresses[entry.first.as<std::string>()] = entry.second.Scalar();
        }
        _addresses = std::move(addresses);
    } catch (const YAML::Exception& failure) {
        // Without this reset, later calls would wait for a read that is no longer running. The
        // handler below does the same for other errors, including the ContentErrors thrown above,
        // and passes them on unchanged.
        _reading = false;
        ++_failures;
        throw Engine::ContentError(_file + ":" + std::to_string(failure.mark.line + 1) + ": " + failure.msg);
    } catch (...) {
        _reading = false;
        ++_failures;
        throw;
    }
    _reading = false;
}

Runtime::Task<std::optional<std::string>> AddressCatalogue::FindAsync(std::string address) {
    co_await LoadAsync();
    // LoadAsync either throws or leaves the addresses filled, so the optional can be dereferenced
    // here.
    if (auto it = _addresses->find(address); it != _addresses->end()) co_return it->second;
    co_return std::nullopt;
}

// ---- The unit visual cache

WarfrayAddressableHolder::WarfrayAddressableHolder(Runtime::FrameLoop& loop, Engine::AssetLoader& loader,
                                                   Engine::World& world)
    : _loop(loop), _loader(loader), _world(world), _catalogue(loop, loader, std::string(CatalogueFile)) {}

// An empty key means that the unit has no visual, and callers must test for it before using the
// cache. A player's troop with TypeId 1 and ConfigId 7 gives "troop_player_1_7"; a base or bot
// unit without a VisualAddress gives an empty key.
std::string WarfrayAddressableHolder::ConvertToKey(const UnitVisualSetup& visual,
                                                   const UnitSpawnSetup& spawn) {
    const UnitType type = spawn.Data.UnitType;
    if (type == UnitType::Building ||
        ((type == UnitType::Troop || type == UnitType::General) && visual.Type == UnitVisualType::Bot))
        return spawn.VisualAddress.value_or("");
    const std::string family =
        "_player_" + std::to_string(visual.TypeId) + "_" + std::to_string(spawn.ConfigId.Id);
    if (type == UnitType::Troop) return "troop" + family;
    if (type == UnitType::General) return "general" + family;
    return {};
}

bool WarfrayAddressableHolder::IsLoaded(std::string_view key) const {
    auto it = _cache.find(key);
    return it != _cache.end() && it->second.State == LoadState::Loaded;
}

bool WarfrayAddressableHolder::IsLoading(std::string_view key) const {
    auto it = _cache.find(key);
    return it != _cache.end() && it->second.State == LoadState::Loading;
}

Engine::SceneObject& WarfrayAddressableHolder::TemplateRoot() {
    if (Engine::SceneObject* root = _templateRoot.Get()) return *root;
    // Looked up by name first, so that an existing cache scene is reused when only the root is
    // gone.
    Engine::Scene* scene = _world.FindScene("UnitVisualCache");
    if (!scene) scene = &_world.CreateScene("UnitVisualCache");
    Engine::SceneObject& root = scene->CreateRoot("Templates");
    // Never active: the kept templates neither wake nor draw.
    root.SetActive(false);
    _templateRoot = &root;
    return root;
}

Runtime::Task<> WarfrayAddressableHolder::PreloadUnitVisual(UnitVisualSetup visual, UnitSpawnSetup spawn) {
    const std::string key = ConvertToKey(visual, spawn);
    if (key.empty()) co_return;
    // Only an unknown or failed key goes on to load; one under way returns at once, without
    // waiting for it.
    if (auto it = _cache.find(key); it != _cache.end() && it->second.State != LoadState::Failed) co_return;
    co_await PreloadUnitVisual(key);
}

Runtime::Task<> WarfrayAddressableHolder::PreloadUnitVisual(std::string key) {
    // Loaded at most once: a load under way is shared, a loaded address is kept.
    if (IsLoaded(key)) co_return;
    // The wait ends on failure as well, and nothing is thrown, so a caller that needs the visual
    // has to ask IsLoaded afterwards.
    if (IsLoading(key)) {
        co_await _loop.WaitWhile([this, key] { return IsLoading(key); });
        co_return;
    }
    Entry& started = _cache[key];
    // Marked before the first wait, so that a second request for the key finds the load under way
    // and does not start its own.
    started.State = LoadState::Loading;
    std::string path;
    std::exception_ptr failure;
    bool making = false; // this load holds the turn to make a visual
    try {
        const std::optional<std::string> found = co_await _catalogue.FindAsync(key);
        if (!found) throw Engine::ContentError(std::string(CatalogueFile) + " names no visual '" + key + "'");
        path = *found;
        // One visual is made per frame: a battle's first load makes a dozen rigs of several
        // milliseconds each, which together would hold one frame far too long.
        co_await _loop.WaitWhile([this] { return _instantiating; });
        // The second flag records that the turn is this load's own. A load that fails earlier, for
        // instance on an unknown address, must not end the turn of another that is still making
        // its visual.
        _instantiating = making = true;
        Engine::SceneObject& root = TemplateRoot();
        Engine::Ref<Engine::SceneObject> kept =
            co_await _loader.InstantiateAsync(path, root.GetScene(), &root);
        kept->SetName(key);
        // The turn is held over to the next frame, which keeps the next visual out of this one.
        co_await _loop.NextFrame();
    } catch (const Runtime::OperationCanceled&) {
        // A cancelled load is marked failed like any other, so it can be tried again, but it is
        // not logged as an error.
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
        Runtime::Log::Exception(failure, "The unit visual '" + key + "' could not be loaded");
    }
    if (making) _instantiating = false;
    // The map may have grown meanwhile: look the entry up again.
    Entry& entry = _cache[key];
    entry.State = failure ? LoadState::Failed : LoadState::Loaded;
    entry.Path = failure ? std::string() : path;
}

Runtime::Task<std::optional<std::string>> WarfrayAddressableHolder::LoadUnit(UnitVisualSetup visual,
                                                                             UnitSpawnSetup spawn) {
    const std::string key = ConvertToKey(visual, spawn);
    if (key.empty()) co_return std::nullopt;
    auto it = _cache.find(key);
    if (it == _cache.end() || it->second.State == LoadState::Failed)
        // Started without waiting: it may finish at once, from what is already in memory.
        Runtime::Forget(PreloadUnitVisual(key));
    // Tested after the start above, because that load may already have finished or failed by now.
    if (IsLoading(key)) co_await _loop.WaitWhile([this, key] { return IsLoading(key); });
    if (!IsLoaded(key)) co_return std::nullopt;
    // IsLoaded has just found the entry and nothing waits in between, so the lookup cannot miss.
    co_return _cache.find(key)->second.Path;
}

} // namespace Game::Battle
