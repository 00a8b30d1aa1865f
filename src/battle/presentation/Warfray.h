#pragma once
/// The battle scene: the stage on which a battle is shown, under the interface's canvases. It owns
/// the battle camera, the unit views, the current level's scenery and the scenery of both sides'
/// generals. A level's scenery is the template its address names in the level catalogue; it goes,
/// and its atlases with it, when the battle is over (ReleaseLevel) or the next one replaces it, so
/// that the levels played never pile up in memory. A general's scenery (its post and its range
/// marker) comes from the units catalogue. Main thread only.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "battle/presentation/BattleUnitView.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/WarfrayParallaxHolder.h"
#include "battle/simulation/StartGameCommand.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Component.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace Game::Battle {

/// A shown general's scenery and its attack-range marker (the child "Range").
struct GeneralHolder {
    Engine::Ref<Engine::SceneObject> Parent;
    Engine::Ref<Engine::SceneObject> Range;
};

class Warfray final : public Engine::Component {
public:
    /// Names each level's scenery template: addresses "chapter_<c>_level_<l>".
    static constexpr std::string_view LevelCatalogueFile = "Levels/Catalogue.yaml";

    [[nodiscard]] std::string_view TypeName() const override { return "Warfray"; }
    void Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, WarfrayAddressableHolder& visuals);

    // Scene fields.
    Engine::Ref<WarfrayCamera> Camera;
    Engine::Ref<BattleUnitView> UnitView;

    /// Replaces the level's scenery, sets the camera up for the level and readies the unit view.
    /// An address the catalogue lacks fails the task.
    Runtime::Task<> LoadLevel(Shared::Simulation::Commands::StartGameCommand startData);
    /// Takes the level's scenery away and releases the atlases it was drawn from.
    void ReleaseLevel();
    /// Replaces one side's general scenery (none when the side has no general), placed at
    /// `startPos` along the lane. A template without a "Range" child fails the task.
    Runtime::Task<> LoadGeneralVisuals(Shared::Simulation::Entities::UnitSpawnSetup data, double startPos,
                                       bool right);
    void ClearGeneralVisuals(bool right);
    /// Puts the side's range marker `units` ahead of its general (towards the enemy).
    void SetGeneralRange(double units, bool right);

    /// "general_gunner", "general_puncher"; "_bot" appended for the opponent's side.
    [[nodiscard]] static std::string
    GetGeneralAddressableKey(Shared::Simulation::Entities::SpecialAbility ability, bool right);
    /// "chapter_<c>_level_<l>".
    [[nodiscard]] static std::string GetLevelAddressableKey(Shared::Entities::Game::LocationId location);

    [[nodiscard]] WarfrayParallaxHolder* ParallaxHolder() const { return _parallaxHolder.Get(); }
    [[nodiscard]] const std::optional<Game::Battle::GeneralHolder>& PlayerGeneral() const noexcept {
        return _generalHolder;
    }
    [[nodiscard]] const std::optional<Game::Battle::GeneralHolder>& EnemyGeneral() const noexcept {
        return _enemyGeneralHolder;
    }

private:
    Runtime::FrameLoop& Loop() const;

    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    WarfrayAddressableHolder* _visuals = nullptr;
    std::optional<AddressCatalogue> _levels;
    Engine::Ref<WarfrayParallaxHolder> _parallaxHolder;
    std::set<std::string, std::less<>> _levelAtlases; // what the shown scenery is drawn from
    std::optional<Game::Battle::GeneralHolder> _generalHolder;
    std::optional<Game::Battle::GeneralHolder> _enemyGeneralHolder;
};

} // namespace Game::Battle
