#pragma once
/// The windows of other screens that the battle flows drive: the main menu, the home screen's
/// path, the top bar's fly-ins and the footer; the battle scene with its unit views and visual
/// cache; the battle HUD. The flows see them through this one seam, so each flow reads as the
/// sequence of what the player sees and runs in a test without those screens.
/// UiRootBattleFlowScreens implements it over the window registry.
///
/// Every window here is placed in the main scene except the unit-unlocked popup. An operation
/// that a battle cannot go without (the menu's switch, the level, the HUD's set-up) fails with
/// std::runtime_error when its window is not there; the others then do nothing. Main thread only.
#include <cstdint>

#include "battle/presentation/flow/BattleHudData.h"
#include "battle/presentation/flow/OutcomeData.h"
#include "battle/simulation/StartGameCommand.h"
#include "runtime/Task.h"
#include "services/messages/BattleMessages.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

namespace Game::Services {

/// The base-upgrade button and energy panel at the start of a battle.
struct InitialBaseLevel {
    /// The energy cap of the starting base level.
    std::int32_t MaxEnergy = 0;
    std::int32_t Energy = 0;
    /// The next level's price; 0 when there is none.
    std::int32_t NextCost = 0;
    /// The base cannot go up any more in this battle.
    bool IsMax = false;
    /// The next level can be bought now.
    bool CanBuy = false;

    bool operator==(const InitialBaseLevel&) const = default;
};

/// The base-upgrade button and energy panel after the player's base went up.
struct BaseUpgradeText {
    bool IsMax = false;
    /// Levels bought in this battle.
    std::int32_t Level = 0;
    /// The next level's price; 1 when there is none.
    std::int32_t UpgradeCost = 0;
    std::int32_t MaxEnergy = 0;

    bool operator==(const BaseUpgradeText&) const = default;
};

class IBattleFlowScreens {
public:
    using StartGameCommand = Shared::Simulation::Commands::StartGameCommand;
    using UnitSpawnSetup = Shared::Simulation::Entities::UnitSpawnSetup;
    using UnitVisualSetup = Shared::Simulation::Commands::UnitVisualSetup;
    using SpecialAbility = Shared::Simulation::Entities::SpecialAbility;

    virtual ~IBattleFlowScreens() = default;

    // The main menu.
    /// Switches the main menu's canvas on or off; ends a frame later.
    virtual Runtime::Task<> SetSectionState(bool active) = 0;
    /// Sends the currency's particles to its icon in the top bar.
    virtual void SpawnParticles(Game::Currency::CurrencyType type) = 0;
    /// Redraws the footer's notification bubbles.
    virtual void SetNotifications() = 0;
    /// The home screen's level-finished sequence: the pin moves on from `levelFrom`.
    virtual Runtime::Task<> MoveToNextLevelSequence(Shared::Entities::Game::LocationId levelFrom) = 0;
    /// Opens the unit-unlocked popup and fills it with the unit and the battle it was won in;
    /// false when the popup cannot be made.
    virtual Runtime::Task<bool> OpenUnitUnlocked(UnlockedNewUnit unit) = 0;

    // The battle scene.
    /// Brings the general scenery of this ability (the player's version) into the cache.
    virtual Runtime::Task<> PreloadGeneralScenery(SpecialAbility ability) = 0;
    /// Brings one unit's visual into the cache; ends at once when it is loading or loaded already.
    virtual Runtime::Task<> PreloadUnitVisual(UnitVisualSetup visual, UnitSpawnSetup unit) = 0;
    /// Replaces the level scenery with the command's, sets up camera and parallax and readies the
    /// unit views for a new battle.
    virtual Runtime::Task<> LoadLevel(std::shared_ptr<const StartGameCommand> command) = 0;
    /// One side's general scenery, `startPos` scene units along the lane.
    virtual Runtime::Task<> LoadGeneralVisuals(UnitSpawnSetup general, double startPos, bool right) = 0;
    /// Shows the battle scene.
    virtual void ShowWarfray() = 0;
    /// Hides the battle scene and removes every unit view, with whatever each had still to play.
    virtual void HideWarfray() = 0;
    virtual void SpawnUnit(const Game::Battle::UnitSpawnMessage& unit) = 0;
    /// Queues one tick for the unit views, which replay it in their next frame.
    virtual void EnqueueFrameData(const Game::Battle::FrameDataMessage& frame) = 0;

    // The battle HUD.
    virtual void SetWarfrayHudActive(bool active) = 0;
    virtual void SetUpLevel(const Game::Battle::Hud::BattleHudData& data) = 0;
    virtual void SetUpBaseLevel(const InitialBaseLevel& level) = 0;
    /// The general's ability button, hidden when the deck has no general.
    virtual void InitializeGeneralButton(const Shared::Simulation::Entities::UnitData& general,
                                         bool shown) = 0;
    /// One tick's energy and ability charge of the player's side, and what they afford.
    virtual void ShowFrame(std::int32_t energy, double special) = 0;
    virtual void SetUpgradeText(const BaseUpgradeText& text) = 0;
    /// Shows or hides the pause screen.
    virtual void SetPauseHud(bool shown) = 0;
    /// Hides the battle controls and shows the outcome screen.
    virtual void SetOutcome(const Game::Battle::Hud::OutcomeData& data) = 0;
};

} // namespace Game::Services
