/*
 * Carries out the battle flows' requests on the scene's windows, keeping no battle state of its
 * own beyond the spawn sequences still running. Task methods that need a window wait for it
 * through GetAsync, while the plain ones use Placed, which takes a window only if it can be had at
 * once. Require turns an absence into an exception where the battle cannot go on, as in the HUD's
 * level set-up; elsewhere an absent window or widget is skipped. Loading and HUD set-up prepare a
 * battle, SpawnUnit, EnqueueFrameData and ShowFrame feed it, and HideWarfray clears it away.
 */
#include "ui/flows/UiRootBattleFlowScreens.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "battle/presentation/BattleUnitView.h"
#include "battle/presentation/Warfray.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::Services {

namespace {

using Game::UI::TrySetComponentActive;

/// A window the battle cannot go without.
template <class T>
T& Require(const Engine::Ref<T>& window, std::string_view name) {
    // The name completes the message: "battle HUD" gives "the main scene has no battle HUD".
    T* found = window.Get();
    if (!found) throw std::runtime_error("the main scene has no " + std::string(name));
    // The reference is to the window, not to the Ref, so callers may pass the temporary Ref that
    // Placed returns.
    return *found;
}

/// The window of a scene holder, which answers at once.
template <class Holder>
auto Placed(Holder& holder) {
    // Nothing waits here, so functions that are not tasks can use it. A request still pending
    // yields an empty reference, which callers cannot tell from an absent window.
    auto request = holder.GetAsync();
    return request.IsDone() ? request.Result() : decltype(request.Result()){};
}

} // namespace

// Only references are kept, so the registry, the visual cache and the popup presenter must outlive
// this object.
UiRootBattleFlowScreens::UiRootBattleFlowScreens(Game::UI::Windows::UiRoot& uiRoot,
                                                 Game::Battle::WarfrayAddressableHolder& visuals,
                                                 IPopupCommandListener& popupCommandListener)
    : _uiRoot(uiRoot), _visuals(visuals), _popupCommandListener(popupCommandListener) {}

UiRootBattleFlowScreens::~UiRootBattleFlowScreens() = default;

// ---- The main menu

Runtime::Task<> UiRootBattleFlowScreens::SetSectionState(bool active) {
    Engine::Ref<Game::UI::Windows::SectionWindow> section = co_await _uiRoot.Section.GetAsync();
    co_await Require(section, "main menu").SetSectionState(active);
}

void UiRootBattleFlowScreens::SpawnParticles(Game::Currency::CurrencyType type) {
    if (auto* view = Placed(_uiRoot.UIAnimation).Get()) view->SpawnParticles(type);
}

void UiRootBattleFlowScreens::SetNotifications() {
    if (auto* footer = Placed(_uiRoot.Footer).Get()) footer->SetNotifications();
}

Runtime::Task<>
UiRootBattleFlowScreens::MoveToNextLevelSequence(Shared::Entities::Game::LocationId levelFrom) {
    // Without a home window the task finishes at once, so the flow awaiting it goes on without the
    // animation.
    Engine::Ref<Game::UI::Windows::HomeWindow> home = co_await _uiRoot.Home.GetAsync();
    if (home) co_await home->MoveToNextLevelSequence(levelFrom);
}

Runtime::Task<bool> UiRootBattleFlowScreens::OpenUnitUnlocked(UnlockedNewUnit unit) {
    Engine::Ref<Game::Battle::UnitUnlocked> popup = co_await _uiRoot.UnitUnlocked.GetAsync();
    // Checked before OpenPopup, which would play its sound even for an absent window. False tells
    // the caller that no popup was shown.
    if (!popup) co_return false;
    _popupCommandListener.OpenPopup(popup);
    popup->SetUp(unit);
    co_return true;
}

// ---- The battle scene

Runtime::Task<> UiRootBattleFlowScreens::PreloadGeneralScenery(SpecialAbility ability) {
    co_await _visuals.PreloadUnitVisual(Game::Battle::Warfray::GetGeneralAddressableKey(ability, false));
}

Runtime::Task<> UiRootBattleFlowScreens::PreloadUnitVisual(UnitVisualSetup visual, UnitSpawnSetup unit) {
    co_await _visuals.PreloadUnitVisual(visual, std::move(unit));
}

// The task holds its own share of the command, so the object passed on by reference stays alive
// until loading ends, even if the caller drops its pointer meanwhile.
Runtime::Task<> UiRootBattleFlowScreens::LoadLevel(std::shared_ptr<const StartGameCommand> command) {
    Engine::Ref<Game::Battle::Warfray> warfray = co_await _uiRoot.Warfray.GetAsync();
    co_await Require(warfray, "battle scene").LoadLevel(*command);
}

Runtime::Task<> UiRootBattleFlowScreens::LoadGeneralVisuals(UnitSpawnSetup general, double startPos,
                                                            bool right) {
    Engine::Ref<Game::Battle::Warfray> warfray = co_await _uiRoot.Warfray.GetAsync();
    co_await Require(warfray, "battle scene").LoadGeneralVisuals(std::move(general), startPos, right);
}

void UiRootBattleFlowScreens::ShowWarfray() { TrySetComponentActive(Placed(_uiRoot.Warfray), true); }

void UiRootBattleFlowScreens::HideWarfray() {
    Engine::Ref<Game::Battle::Warfray> warfray = Placed(_uiRoot.Warfray);
    TrySetComponentActive(warfray, false);
    // Deactivating the scene does not by itself remove its units, so they are cleared explicitly.
    // The level is released even when the unit view is missing.
    if (warfray) {
        if (auto* units = warfray->UnitView.Get()) units->ClearUnits();
        // The level's scenery is not shown again before the next battle loads its own.
        warfray->ReleaseLevel();
    }
}

void UiRootBattleFlowScreens::SpawnUnit(const Game::Battle::UnitSpawnMessage& unit) {
    Engine::Ref<Game::Battle::Warfray> warfray = Placed(_uiRoot.Warfray);
    if (!warfray) return;
    // The spawn sequence is not awaited: the caller goes on at once while _spawns keeps the
    // sequence running.
    if (auto* units = warfray->UnitView.Get()) _spawns.Forget(units->SpawnUnit(unit));
}

void UiRootBattleFlowScreens::EnqueueFrameData(const Game::Battle::FrameDataMessage& frame) {
    Engine::Ref<Game::Battle::Warfray> warfray = Placed(_uiRoot.Warfray);
    if (!warfray) return;
    if (auto* units = warfray->UnitView.Get()) units->EnqueueFrameData(frame);
}

// ---- The battle HUD

void UiRootBattleFlowScreens::SetWarfrayHudActive(bool active) {
    TrySetComponentActive(Placed(_uiRoot.WarfrayHud), active);
}

void UiRootBattleFlowScreens::SetUpLevel(const Game::Battle::Hud::BattleHudData& data) {
    Require(Placed(_uiRoot.WarfrayHud), "battle HUD").SetUpLevel(data);
}

void UiRootBattleFlowScreens::SetUpBaseLevel(const InitialBaseLevel& level) {
    auto& hud = Require(Placed(_uiRoot.WarfrayHud), "battle HUD");
    // The panel and the button are checked separately, so a HUD lacking one still sets up the
    // other; only a missing HUD throws.
    if (auto* panel = hud.EnergyUpgradePanel.Get()) {
        panel->SetMaxEnergy(level.MaxEnergy);
        panel->SetEnergy(level.Energy);
        panel->SetInitialUpgradeText();
    }
    if (auto* button = hud.EnergyUpgradeButton.Get()) {
        button->SetInitialUpgradeText(level.NextCost, level.IsMax);
        button->SetButtonState(level.CanBuy);
    }
}

void UiRootBattleFlowScreens::InitializeGeneralButton(const Shared::Simulation::Entities::UnitData& general,
                                                      bool shown) {
    auto& hud = Require(Placed(_uiRoot.WarfrayHud), "battle HUD");
    if (auto* button = hud.GeneralSpecialButton.Get()) button->InitializeButton(general, shown);
}

// The panel, the troop window and the upgrade button all get the same energy value, so they agree
// within a frame. A missing widget skips its own update and no other.
void UiRootBattleFlowScreens::ShowFrame(std::int32_t energy, double special) {
    auto* hud = Placed(_uiRoot.WarfrayHud).Get();
    if (!hud) return;
    if (auto* panel = hud->EnergyUpgradePanel.Get()) panel->SetEnergy(energy);
    if (auto* general = hud->GeneralSpecialButton.Get()) general->SetProgressBar(special);
    if (auto* troops = hud->TroopPurchaseWindow.Get()) troops->SetPurchasableUnits(energy);
    if (auto* button = hud->EnergyUpgradeButton.Get()) button->SetPurchasableState(energy);
}

void UiRootBattleFlowScreens::SetUpgradeText(const BaseUpgradeText& text) {
    auto* hud = Placed(_uiRoot.WarfrayHud).Get();
    if (!hud) return;
    // One record feeds both the button and the panel, so they cannot show different levels or
    // costs. The maximum changes here too, but the current energy does not; that comes through
    // ShowFrame.
    const Game::Battle::Hud::EnergyUpgradeButton::UpgradeData data{
        .IsMax = text.IsMax, .Level = text.Level, .UpgradeCost = text.UpgradeCost};
    if (auto* button = hud->EnergyUpgradeButton.Get()) button->SetUpgradeText(data);
    if (auto* panel = hud->EnergyUpgradePanel.Get()) {
        panel->SetUpgradeText(data);
        panel->SetMaxEnergy(text.MaxEnergy);
    }
}

void UiRootBattleFlowScreens::SetPauseHud(bool shown) {
    if (auto* hud = Placed(_uiRoot.WarfrayHud).Get()) hud->SetPauseHud(shown);
}

// Unlike SetPauseHud, this throws when the HUD is absent, so an outcome is not lost silently.
void UiRootBattleFlowScreens::SetOutcome(const Game::Battle::Hud::OutcomeData& data) {
    Require(Placed(_uiRoot.WarfrayHud), "battle HUD").SetOutcome(data);
}

// ---- The top bar

void CurrencyTweensDisplay::FreezeDisplayValue(Game::Currency::CurrencyType type, bool frozen) {
    // The frozen state is not kept here but left to the tweens, so this adapter can be replaced
    // without carrying anything over.
    _currencyTweens.FreezeDisplayValue(type, frozen);
}

bool CurrencyTweensDisplay::GetChangedHudCurrencies(std::vector<Game::Currency::CurrencyType>& currencies) {
    return _currencyTweens.GetChangedHudCurrencies(currencies);
}

} // namespace Game::Services
