#pragma once
/// The base's side of the HUD: the upgrade button bottom left (the next level's energy cost, grey
/// while unaffordable, "MAX" at the last level) and the energy panel top right (the energy count
/// over its cap, a fill, and the base level).
#include <cstdint>
#include <string_view>

#include "battle/runner/IBattleCommandListener.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Battle::Hud {

class EnergyUpgradeButton final : public Engine::Component {
public:
    /// A base upgrade as the battle flow passes it on.
    struct UpgradeData {
        bool IsMax = false;
        /// Upgrades bought in this battle.
        std::int32_t Level = 0;
        /// Energy for the next upgrade.
        std::int32_t UpgradeCost = 0;
    };

    [[nodiscard]] std::string_view TypeName() const override { return "EnergyUpgradeButton"; }
    void Construct(IBattleCommandListener& battleCommand, UI::ILocalization& localization);

    Engine::Ref<Engine::SceneObject> Regular;
    Engine::Ref<Engine::SceneObject> Grayscale;
    Engine::Ref<Engine::SceneObject> CostGreyHolder;
    Engine::Ref<Engine::Label> Cost;
    Engine::Ref<Engine::Label> Level;
    Engine::Ref<Engine::Label> CostGray;
    Engine::Ref<Engine::Label> LevelGray;
    Engine::Ref<UI::CustomButton> PurchaseButton;

    /// The start of a battle: level 1 and the first upgrade's cost, or the maximum at once.
    void SetInitialUpgradeText(std::int32_t upgradeCost, bool isMax);
    void SetButtonState(bool active);
    void SetUpgradeText(const UpgradeData& data);
    /// Colour when `energy` pays the next upgrade; nothing at the maximum.
    void SetPurchasableState(std::int32_t energy);

    [[nodiscard]] bool IsMax() const noexcept { return _max; }
    /// −1 when unset or at the maximum.
    [[nodiscard]] std::int32_t CurrentCost() const noexcept { return _currentCost; }

protected:
    void Awake() override;

private:
    void ShowLevel(std::int32_t level);
    IBattleCommandListener* _battleCommand = nullptr;
    UI::ILocalization* _localization = nullptr;
    std::int32_t _currentCost = -1;
    bool _max = false;
};

class EnergyUpgradePanel final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "EnergyUpgradePanel"; }
    void Construct(UI::ILocalization& localization) { _localization = &localization; }

    Engine::Ref<Engine::Image> Fill;
    Engine::Ref<Engine::Label> Cost;
    Engine::Ref<Engine::Label> Level;
    Engine::Ref<Engine::SceneObject> TutorialArrow;

    /// The battle flow sets the cap from the base level before the first energy update.
    void SetMaxEnergy(std::int32_t max) { _maxValue = max; }
    /// "energy/cap" and the fill.
    void SetEnergy(std::int32_t energy);
    void SetInitialUpgradeText();
    void SetUpgradeText(const EnergyUpgradeButton::UpgradeData& data);
    /// The tutorial points at the panel with this arrow.
    void SetTutorialArrow(bool show);

    [[nodiscard]] std::int32_t MaxEnergy() const noexcept { return _maxValue; }

private:
    UI::ILocalization* _localization = nullptr;
    std::int32_t _maxValue = 0;
};

} // namespace Game::Battle::Hud
