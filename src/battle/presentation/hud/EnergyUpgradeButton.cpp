/*
 * Drives the base upgrade button and the energy panel from numbers the battle flow pushes in. A
 * tap sends an upgrade command and changes no text here; the new cost and level come in through
 * SetUpgradeText. Energy updates are compared with the stored cost to pick the coloured or the
 * grey face.
 */
#include "battle/presentation/hud/EnergyUpgradeButton.h"

#include <string>

#include "battle/presentation/hud/HudTexts.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud {

using Shared::Simulation::Entities::Team;

void EnergyUpgradeButton::Construct(IBattleCommandListener& battleCommand, UI::ILocalization& localization) {
    _battleCommand = &battleCommand;
    _localization = &localization;
}

void EnergyUpgradeButton::Awake() {
    if (UI::CustomButton* button = PurchaseButton.Get())
        button->OnClick().AddPermanent([this] {
            // Read at tap time, so Construct may run after Awake.
            if (_battleCommand) _battleCommand->Upgrade(Team::Left);
        });
}

void EnergyUpgradeButton::ShowLevel(std::int32_t level) {
    const std::string text = Texts::Format(_localization, Texts::BaseLevel, {std::to_string(level)});
    UI::TrySetText(Level, text);
    UI::TrySetText(LevelGray, text);
}

void EnergyUpgradeButton::SetInitialUpgradeText(std::int32_t upgradeCost, bool isMax) {
    _max = isMax;
    UI::TrySetActive(CostGreyHolder, !isMax);
    const std::string cost = std::to_string(upgradeCost);
    UI::TrySetText(Cost, cost);
    UI::TrySetText(CostGray, cost);
    _currentCost = isMax ? -1 : upgradeCost;
    ShowLevel(1);
    // Must follow ShowLevel, which writes both level labels and would overwrite MAX on the grey
    // one.
    if (isMax) {
        UI::TrySetText(LevelGray, Texts::Format(_localization, Texts::Max));
        UI::TrySetActive(Regular, false);
        UI::TrySetActive(Grayscale, true);
    }
}

void EnergyUpgradeButton::SetButtonState(bool active) {
    UI::TrySetActive(Regular, active);
    UI::TrySetActive(Grayscale, !active);
}

// Can set _max but never clears it; SetInitialUpgradeText does that.
void EnergyUpgradeButton::SetUpgradeText(const UpgradeData& data) {
    const std::string cost = std::to_string(data.UpgradeCost);
    UI::TrySetText(Cost, cost);
    UI::TrySetText(CostGray, cost);
    _currentCost = data.UpgradeCost;
    if (data.IsMax) {
        _max = true;
        UI::TrySetText(LevelGray, Texts::Format(_localization, Texts::Max));
        UI::TrySetActive(CostGreyHolder, false);
        _currentCost = -1;
        UI::TrySetActive(Regular, false);
        UI::TrySetActive(Grayscale, true);
        return;
    }
    // Level counts upgrades bought and a battle starts at level 1, so after 2 upgrades this shows
    // 3.
    ShowLevel(data.Level + 1);
}

void EnergyUpgradeButton::SetPurchasableState(std::int32_t energy) {
    // At the maximum the face must stay grey. Otherwise, with a cost of 50, energy 50 gives colour
    // and 49 grey.
    if (_max || _currentCost <= 0) return;
    SetButtonState(energy >= _currentCost);
}

void EnergyUpgradePanel::SetEnergy(std::int32_t energy) {
    UI::TrySetText(Cost, std::to_string(energy) + "/" + std::to_string(_maxValue));
    // A cap of 0 would divide by zero, so the fill is then left alone. The casts keep the
    // fraction: 30 of 120 gives 0.25, not 0.
    if (Engine::Image* fill = Fill.Get(); fill && _maxValue > 0)
        fill->SetFillAmount(static_cast<float>(energy) / static_cast<float>(_maxValue));
}

void EnergyUpgradePanel::SetInitialUpgradeText() {
    UI::TrySetText(Level, Texts::Format(_localization, Texts::LevelNumber, {"1"}));
}

void EnergyUpgradePanel::SetUpgradeText(const EnergyUpgradeButton::UpgradeData& data) {
    UI::TrySetText(Level, data.IsMax ? Texts::Format(_localization, Texts::Max)
                                     : Texts::Format(_localization, Texts::LevelNumber,
                                                     {std::to_string(data.Level + 1)}));
}

void EnergyUpgradePanel::SetTutorialArrow(bool show) { UI::TrySetActive(TutorialArrow, show); }

} // namespace Game::Battle::Hud
