#pragma once
/// The developer preview's stage: a level's scenery behind the battle camera, and unit visuals
/// placed side by side along the lane so that their art and animations can be checked. Nothing of
/// the game reaches it; its own copy of the configuration says which units there are.
///
/// Units stand in a row from 8 lane units, 1.5 apart, and 2 more beside a base; each new one is
/// brought to the middle of the view. Every operation checks its input first and, when it is bad
/// (not a number, out of range, a unit or a scenery that does not exist), reports why through
/// Reported and changes nothing. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "battle/presentation/BattleUnitView.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/WarfrayParallaxHolder.h"
#include "battle/presentation/preview/PreviewInput.h"
#include "config/MemoryDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Random.h"
#include "runtime/Task.h"
#include "services/config/GameConfigService.h"

namespace Game::Battle::Preview {

/// What the last operation did, or why it did nothing.
struct PreviewMessage {
    std::string Text;
    bool Error = false;
};

class WarfrayPreview final : public Engine::Component {
public:
    using BattleUnit = BattleUnitView::BattleUnit;

    static constexpr float DistanceFromLeft = 8;
    static constexpr float UnitDistance = 1.5f;
    static constexpr float BuildingDistance = 2;

    /// One shown unit: where it stands along the lane, and its pieces once they have loaded.
    struct ShownUnit {
        float X = 0;
        std::shared_ptr<BattleUnit> Unit;
        /// The catalogue address its rig came from.
        std::string Address;
    };
    using Units = std::map<UnitInfo, ShownUnit, UnitInfoLess>;

    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayPreview"; }
    void Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, WarfrayAddressableHolder& visuals,
                   Runtime::IRandom& random, Game::Services::IGameResources& resources);

    // Scene fields.
    Engine::Ref<WarfrayCamera> _camera;

    /// Raised after every operation with what it did.
    Engine::Event<const PreviewMessage&> Reported;

    /// Shows the scenery of a chapter's level in place of the current one.
    Runtime::Task<> LoadLevel(std::string firstInputText, std::string secondInputText);
    /// The same as the HUD's level button.
    Runtime::Task<> SetLevel(std::string first, std::string second) {
        return LoadLevel(std::move(first), std::move(second));
    }
    /// Places the unit the texts name (unit type, visual set or chapter, id) after the others;
    /// nothing when it is shown already.
    Runtime::Task<> SpawnUnit(bool bot, std::string unitType, std::string visualTypeId, std::string unitId);
    /// "attack" plays every shown unit's attack with its effects; any other text fires the animator
    /// trigger of that name on every shown unit.
    void SetAnimation(std::string_view text);

    /// Where a new unit goes: DistanceFromLeft in an empty row, else UnitDistance after the
    /// furthest shown unit, plus BuildingDistance when that one or the new one is a base.
    [[nodiscard]] float GetSpawnPosition(const UnitInfo& info) const;

    /// The configuration this preview reads; fails before the preview has woken.
    [[nodiscard]] const Game::Config::MemoryDatabase& Database() const;
    [[nodiscard]] const Units& ShownUnits() const noexcept { return _units; }
    [[nodiscard]] WarfrayParallaxHolder* Parallax() const { return _parallax.Get(); }
    [[nodiscard]] const PreviewMessage& LastMessage() const noexcept { return _message; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Runtime::Task<> LoadUnit(UnitInfo info, Shared::Simulation::Entities::UnitSpawnSetup setup,
                             std::string path, std::shared_ptr<BattleUnit> unit);
    void Report(std::string text, bool error = false);
    /// Forgets a unit whose load failed, unless another has taken its key since.
    void Forget(const UnitInfo& info, const std::shared_ptr<BattleUnit>& unit);
    Runtime::FrameLoop& Loop() const;

    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    WarfrayAddressableHolder* _visuals = nullptr;
    Runtime::IRandom* _random = nullptr;
    Game::Services::IGameResources* _resources = nullptr;
    std::shared_ptr<const Game::Config::MemoryDatabase> _database;
    std::unique_ptr<AddressCatalogue> _levels;
    Engine::Ref<WarfrayParallaxHolder> _parallax;
    Units _units;
    PreviewMessage _message;
    /// Cancelled when the preview goes: its running loads and attacks end with it.
    Runtime::CancellationTokenSource _lifetime;
    Runtime::TaskGroup _sequences;
};

} // namespace Game::Battle::Preview
