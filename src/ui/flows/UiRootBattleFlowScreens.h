#pragma once
/// The battle flows' screens as the main scene has them: the windows of the registry, the unit
/// visual cache and the popup presenter for the unit-unlocked popup. Unit views' spawn sequences
/// run in a group of their own that dies with this object.
#include "runtime/Task.h"
#include "ui/flows/IBattleFlowScreens.h"
#include "ui/flows/IHudCurrencyDisplay.h"
#include "ui/flows/IPopupCommandListener.h"

namespace Game::UI::Windows {
class UiRoot;
class CurrencyTweens;
} // namespace Game::UI::Windows

namespace Game::Battle {
class WarfrayAddressableHolder;
}

namespace Game::Services {

class UiRootBattleFlowScreens final : public IBattleFlowScreens {
public:
    UiRootBattleFlowScreens(Game::UI::Windows::UiRoot& uiRoot,
                            Game::Battle::WarfrayAddressableHolder& visuals,
                            IPopupCommandListener& popupCommandListener);
    UiRootBattleFlowScreens(const UiRootBattleFlowScreens&) = delete;
    UiRootBattleFlowScreens& operator=(const UiRootBattleFlowScreens&) = delete;
    ~UiRootBattleFlowScreens() override;

    Runtime::Task<> SetSectionState(bool active) override;
    void SpawnParticles(Game::Currency::CurrencyType type) override;
    void SetNotifications() override;
    Runtime::Task<> MoveToNextLevelSequence(Shared::Entities::Game::LocationId levelFrom) override;
    Runtime::Task<bool> OpenUnitUnlocked(UnlockedNewUnit unit) override;

    Runtime::Task<> PreloadGeneralScenery(SpecialAbility ability) override;
    Runtime::Task<> PreloadUnitVisual(UnitVisualSetup visual, UnitSpawnSetup unit) override;
    Runtime::Task<> LoadLevel(std::shared_ptr<const StartGameCommand> command) override;
    Runtime::Task<> LoadGeneralVisuals(UnitSpawnSetup general, double startPos, bool right) override;
    void ShowWarfray() override;
    void HideWarfray() override;
    void SpawnUnit(const Game::Battle::UnitSpawnMessage& unit) override;
    void EnqueueFrameData(const Game::Battle::FrameDataMessage& frame) override;

    void SetWarfrayHudActive(bool active) override;
    void SetUpLevel(const Game::Battle::Hud::BattleHudData& data) override;
    void SetUpBaseLevel(const InitialBaseLevel& level) override;
    void InitializeGeneralButton(const Shared::Simulation::Entities::UnitData& general, bool shown) override;
    void ShowFrame(std::int32_t energy, double special) override;
    void SetUpgradeText(const BaseUpgradeText& text) override;
    void SetPauseHud(bool shown) override;
    void SetOutcome(const Game::Battle::Hud::OutcomeData& data) override;

private:
    Game::UI::Windows::UiRoot& _uiRoot;
    Game::Battle::WarfrayAddressableHolder& _visuals;
    IPopupCommandListener& _popupCommandListener;
    Runtime::TaskGroup _spawns;
};

/// The top bar's currency tweens as the reward flows see them.
class CurrencyTweensDisplay final : public IHudCurrencyDisplay {
public:
    explicit CurrencyTweensDisplay(Game::UI::Windows::CurrencyTweens& currencyTweens)
        : _currencyTweens(currencyTweens) {}

    void FreezeDisplayValue(Game::Currency::CurrencyType type, bool frozen) override;
    bool GetChangedHudCurrencies(std::vector<Game::Currency::CurrencyType>& currencies) override;

private:
    Game::UI::Windows::CurrencyTweens& _currencyTweens;
};

} // namespace Game::Services
