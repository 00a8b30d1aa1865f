#pragma once
/// The overlay of a running battle, reused for every battle: the troop bar, the base's upgrade
/// button and energy panel, the general's ability button, the level ribbon (or the arena's title
/// with both names), the pause button and popup, the outcome screen and the battlefield's camera
/// input. The battle flow fills it when a battle starts and feeds it every tick; the HUD answers
/// with commands to the runner and with TroopPurchase messages.
///
/// Everything stays in two bands of the canvas, above and below the lane, so the fighting is never
/// covered.
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/presentation/flow/BattleHudData.h"
#include "battle/presentation/flow/OutcomeData.h"
#include "battle/presentation/hud/EnergyUpgradeButton.h"
#include "battle/presentation/hud/GeneralSpecialButton.h"
#include "battle/presentation/hud/OutcomeScreen.h"
#include "battle/presentation/hud/PauseScreen.h"
#include "battle/presentation/hud/TroopPurchaseWindow.h"
#include "battle/presentation/hud/WarfrayInputDetector.h"
#include "battle/runner/IBattleCommandListener.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/flows/FlowMessages.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/localization/Localization.h"
#include "ui/framework/widgets/CustomButton.h"
#include "values/BattleValues.h"

namespace Game::Battle::Hud {

/// The arena's title: both players' names and the opponent's avatar.
class ArenaTitleView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ArenaTitleView"; }
    void Construct(UI::Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    Engine::Ref<Engine::Label> UserName;
    Engine::Ref<Engine::Label> OpponentName;
    Engine::Ref<Engine::Image> OpponentImage;

    /// An avatar id of 0 or less leaves the opponent image as it is.
    void SetUp(std::string_view userName, std::string_view opponentName, std::int32_t opponentAvatarId);

private:
    UI::Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class WarfrayHud final : public Engine::Component {
public:
    /// The request to leave a battle, handed to the post-battle flow's close flow.
    using WarfrayClose = Hud::WarfrayClose;

    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayHud"; }
    void Construct(IBattleCommandListener& simulationRunner, UI::ILocalization& localization);

    // Its parts.
    Engine::Ref<Hud::TroopPurchaseWindow> TroopPurchaseWindow;
    Engine::Ref<Hud::EnergyUpgradeButton> EnergyUpgradeButton;
    Engine::Ref<Hud::EnergyUpgradePanel> EnergyUpgradePanel;
    Engine::Ref<WarfrayInputDetector> InputDetector;
    Engine::Ref<Hud::OutcomeScreen> OutcomeScreen;
    Engine::Ref<Hud::GeneralSpecialButton> GeneralSpecialButton;
    Engine::Ref<Hud::PauseScreen> PauseScreen;

    // What the tutorial points at.
    Engine::Ref<Engine::RectTransform> TutorialEnemyBase;
    Engine::Ref<Engine::RectTransform> TutorialTroop;
    Engine::Ref<Engine::RectTransform> TutorialTroopEnergyBar;
    Engine::Ref<Engine::RectTransform> TutorialEnergyTank;
    Engine::Ref<Engine::RectTransform> TutorialEnergyTankLevel;
    Engine::Ref<Engine::RectTransform> TutorialEnergyFill;
    Engine::Ref<Engine::RectTransform> TutorialEnergyFillIcon;
    Engine::Ref<Engine::RectTransform> TutorialGeneral;
    Engine::Ref<Engine::RectTransform> TutorialGeneralFire;
    Engine::Ref<Engine::RectTransform> TutorialGeneralBar;

    Engine::Ref<Engine::SceneObject> HudContent;
    Engine::Ref<UI::CustomButton> PauseButton;
    Engine::Ref<Engine::Label> Level;
    Engine::Ref<Engine::SceneObject> LevelTitle;
    Engine::Ref<Engine::SceneObject> ArenaTitle;
    Engine::Ref<Hud::ArenaTitleView> ArenaTitleView;

    /// A new battle: the controls back, the outcome hidden, the slots and the title filled. The
    /// battle flow sets the upgrade button's and panel's texts right after.
    void SetUpLevel(const BattleHudData& data);
    /// Toggles the pause. An arena battle never pauses, so there the HUD itself shows the pause
    /// screen on the first press and hides it on the next; a campaign battle's screen follows the
    /// runner's GamePaused.
    void OnPausePressed();
    void SetPauseHud(bool state);
    [[nodiscard]] bool IsPauseHudShown() const;
    /// The battle is decided: the controls give way to the outcome screen.
    void SetOutcome(const OutcomeData& data);

protected:
    void Awake() override;

private:
    IBattleCommandListener* _simulationRunner = nullptr;
    UI::ILocalization* _localization = nullptr;
};

} // namespace Game::Battle::Hud
