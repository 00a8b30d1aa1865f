#pragma once
/// Where the battle's pictures are found: address catalogues, and the cache of unit visuals.
///
/// A catalogue is a content file that names templates by address,
///
///     addresses:
///       enemy/tinhead: Prefabs/Units/Tinhead
///       troop_player_1_1: Prefabs/Units/Rifleman
///
/// read once on first use. The unit visual cache lives for the whole process (one instance in the
/// project-wide scope): before a battle every visual of both sides is loaded, so that a unit that
/// spawns in the battle only instantiates a template whose files and atlases are already in memory.
/// Two requests for one address share one load. A visual that cannot be loaded (an address the
/// catalogue lacks, a broken template) yields no template and is logged; it is tried again the next
/// time it is asked for. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "battle/simulation/StartGameCommand.h"
#include "battle/simulation/UnitData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/World.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace Game::Battle {

class AddressCatalogue {
public:
    AddressCatalogue(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, std::string file);

    /// The template path of `address`, or nothing when the catalogue does not name it. A catalogue
    /// that cannot be read or parsed fails the call (a ContentError naming the file); the next call
    /// reads it again.
    Runtime::Task<std::optional<std::string>> FindAsync(std::string address);

    [[nodiscard]] const std::string& File() const noexcept { return _file; }

private:
    Runtime::Task<> LoadAsync();

    Runtime::FrameLoop& _loop;
    Engine::AssetLoader& _loader;
    std::string _file;
    std::optional<std::map<std::string, std::string, std::less<>>> _addresses;
    bool _reading = false;
    std::uint64_t _failures = 0;
};

class WarfrayAddressableHolder {
public:
    using UnitVisualSetup = Shared::Simulation::Commands::UnitVisualSetup;
    using UnitSpawnSetup = Shared::Simulation::Entities::UnitSpawnSetup;

    /// The catalogue of unit visuals and of the generals' scenery.
    static constexpr std::string_view CatalogueFile = "Units/Catalogue.yaml";

    /// Loaded templates are kept, never woken, under an inactive root of a scene of `world` of
    /// their own.
    WarfrayAddressableHolder(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, Engine::World& world);

    /// Makes sure the unit's visual is loading or loaded; does not wait for a load started elsewhere.
    Runtime::Task<> PreloadUnitVisual(UnitVisualSetup visual, UnitSpawnSetup spawn);
    /// Loads one address into the cache, once: waits for a load of it under way, and tries again
    /// after a failed one.
    Runtime::Task<> PreloadUnitVisual(std::string key);
    /// The template path of the unit's visual once it is loaded: nothing for a unit without a visual
    /// or whose visual failed to load.
    Runtime::Task<std::optional<std::string>> LoadUnit(UnitVisualSetup visual, UnitSpawnSetup spawn);
    /// True once the address has loaded successfully.
    [[nodiscard]] bool IsLoaded(std::string_view key) const;
    /// True while the address is being loaded.
    [[nodiscard]] bool IsLoading(std::string_view key) const;

    /// The unit's visual address: a base's and a bot's units' own VisualAddress,
    /// "troop_player_<TypeId>_<ConfigId>" and "general_player_<TypeId>_<ConfigId>" for the player's
    /// troops and general, empty for anything else (no visual).
    [[nodiscard]] static std::string ConvertToKey(const UnitVisualSetup& visual, const UnitSpawnSetup& spawn);

    /// The units catalogue (also names the generals' scenery).
    [[nodiscard]] AddressCatalogue& Catalogue() noexcept { return _catalogue; }

private:
    enum class LoadState : std::uint8_t {
        Loading,
        Loaded,
        Failed
    };
    struct Entry {
        LoadState State = LoadState::Loading;
        std::string Path;
    };

    Engine::SceneObject& TemplateRoot();

    Runtime::FrameLoop& _loop;
    Engine::AssetLoader& _loader;
    Engine::World& _world;
    AddressCatalogue _catalogue;
    std::map<std::string, Entry, std::less<>> _cache;
    Engine::Ref<Engine::SceneObject> _templateRoot;
    bool _instantiating = false; // a visual is being made, this frame or while its files load
};

} // namespace Game::Battle
