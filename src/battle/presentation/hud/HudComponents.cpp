/*
 * Tells the component registry which HUD components exist and which of their fields can be reached
 * by name. Each entry pairs a type name with a list of string keys, and each key with a pointer to
 * a member of that type. The compiler checks the member pointers but not the strings, so a
 * misspelled key or type name still builds.
 */
#include "battle/presentation/hud/HudComponents.h"

#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "online/telemetry/Telemetry.h"
#include "playerdata/PlayerDataStore.h"
#include "services/audio/AudioHandler.h"
#include "services/config/GameConfigService.h"
#include "services/units/UnitService.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/flows/IPopupCommandListener.h"

namespace Game::Battle::Hud {

// Has to run before anything asks the registry for one of these names. The callbacks capture
// nothing and just fill the list they are given, so no HUD object needs to exist yet.
void RegisterHudComponents(Engine::ComponentRegistry& registry) {
    // The root of the HUD. Here each key is the member's name with a small first letter. Several
    // differ by an ending alone, such as arenaTitle and arenaTitleView, or tutorialEnergyFill and
    // tutorialEnergyFillIcon, and stand for separate members, so copy them with care.
    registry.Register<WarfrayHud>("WarfrayHud", [](Engine::FieldList<WarfrayHud>& f) {
        f.Add("troopPurchaseWindow", &WarfrayHud::TroopPurchaseWindow);
        f.Add("energyUpgradeButton", &WarfrayHud::EnergyUpgradeButton);
        f.Add("energyUpgradePanel", &WarfrayHud::EnergyUpgradePanel);
        f.Add("inputDetector", &WarfrayHud::InputDetector);
        f.Add("outcomeScreen", &WarfrayHud::OutcomeScreen);
        f.Add("generalSpecialButton", &WarfrayHud::GeneralSpecialButton);
        f.Add("pauseScreen", &WarfrayHud::PauseScreen);
        f.Add("tutorialEnemyBase", &WarfrayHud::TutorialEnemyBase);
        f.Add("tutorialTroop", &WarfrayHud::TutorialTroop);
        f.Add("tutorialTroopEnergyBar", &WarfrayHud::TutorialTroopEnergyBar);
        f.Add("tutorialEnergyTank", &WarfrayHud::TutorialEnergyTank);
        f.Add("tutorialEnergyTankLevel", &WarfrayHud::TutorialEnergyTankLevel);
        f.Add("tutorialEnergyFill", &WarfrayHud::TutorialEnergyFill);
        f.Add("tutorialEnergyFillIcon", &WarfrayHud::TutorialEnergyFillIcon);
        f.Add("tutorialGeneral", &WarfrayHud::TutorialGeneral);
        f.Add("tutorialGeneralFire", &WarfrayHud::TutorialGeneralFire);
        f.Add("tutorialGeneralBar", &WarfrayHud::TutorialGeneralBar);
        f.Add("hudContent", &WarfrayHud::HudContent);
        f.Add("pauseButton", &WarfrayHud::PauseButton);
        f.Add("level", &WarfrayHud::Level);
        f.Add("levelTitle", &WarfrayHud::LevelTitle);
        f.Add("arenaTitle", &WarfrayHud::ArenaTitle);
        f.Add("arenaTitleView", &WarfrayHud::ArenaTitleView);
    });
    // Keys belong to their own type's list: opponentName and opponentImage appear again under
    // OutcomeOption without clashing.
    registry.Register<ArenaTitleView>("ArenaTitleView", [](Engine::FieldList<ArenaTitleView>& f) {
        f.Add("userName", &ArenaTitleView::UserName);
        f.Add("opponentName", &ArenaTitleView::OpponentName);
        f.Add("opponentImage", &ArenaTitleView::OpponentImage);
    });
    registry.Register<TroopPurchaseWindow>("TroopPurchaseWindow",
                                           [](Engine::FieldList<TroopPurchaseWindow>& f) {
                                               // The key is shorter than the member's name;
                                               // renaming the member changes the pointer and must
                                               // leave the key as it is.
                                               f.Add("items", &TroopPurchaseWindow::TroopPurchaseItems);
                                           });
    // Most parts come as a regular and a grayscale twin, and each twin has its own key. Three keys
    // do not follow their member's name: empty is EmptyFace, filled is FilledFace and button is
    // PurchaseButton.
    registry.Register<TroopPurchaseItem>("TroopPurchaseItem", [](Engine::FieldList<TroopPurchaseItem>& f) {
        f.Add("empty", &TroopPurchaseItem::EmptyFace);
        f.Add("filled", &TroopPurchaseItem::FilledFace);
        f.Add("troopRegular", &TroopPurchaseItem::TroopRegular);
        f.Add("troopGrayscale", &TroopPurchaseItem::TroopGrayscale);
        f.Add("energyRegular", &TroopPurchaseItem::EnergyRegular);
        f.Add("energyGrayscale", &TroopPurchaseItem::EnergyGrayscale);
        f.Add("costRegular", &TroopPurchaseItem::CostRegular);
        f.Add("costGrayscale", &TroopPurchaseItem::CostGrayscale);
        f.Add("troopLevel", &TroopPurchaseItem::TroopLevel);
        f.Add("unitImageRegular", &TroopPurchaseItem::UnitImageRegular);
        f.Add("unitImageGrayscale", &TroopPurchaseItem::UnitImageGrayscale);
        f.Add("weaponImage", &TroopPurchaseItem::WeaponImage);
        f.Add("cooldown", &TroopPurchaseItem::Cooldown);
        f.Add("cooldownFill", &TroopPurchaseItem::CooldownFill);
        f.Add("button", &TroopPurchaseItem::PurchaseButton);
    });
    // Regular and Grayscale are the two faces, switched so that one shows while the other is
    // hidden. The labels are doubled for the same reason, and the level text and cost are written
    // to both. Mind the spelling, which varies between grayscale, costGreyHolder and costGray.
    registry.Register<EnergyUpgradeButton>("EnergyUpgradeButton",
                                           [](Engine::FieldList<EnergyUpgradeButton>& f) {
                                               f.Add("regular", &EnergyUpgradeButton::Regular);
                                               f.Add("grayscale", &EnergyUpgradeButton::Grayscale);
                                               f.Add("costGreyHolder", &EnergyUpgradeButton::CostGreyHolder);
                                               f.Add("cost", &EnergyUpgradeButton::Cost);
                                               f.Add("level", &EnergyUpgradeButton::Level);
                                               f.Add("costGray", &EnergyUpgradeButton::CostGray);
                                               f.Add("levelGray", &EnergyUpgradeButton::LevelGray);
                                               f.Add("button", &EnergyUpgradeButton::PurchaseButton);
                                           });
    registry.Register<EnergyUpgradePanel>("EnergyUpgradePanel", [](Engine::FieldList<EnergyUpgradePanel>& f) {
        f.Add("fill", &EnergyUpgradePanel::Fill);
        // Despite its key this label holds no price: SetEnergy writes the energy over its cap into
        // it, such as 30/120.
        f.Add("cost", &EnergyUpgradePanel::Cost);
        f.Add("level", &EnergyUpgradePanel::Level);
        f.Add("tutorialArrow", &EnergyUpgradePanel::TutorialArrow);
    });
    // The component tests its button, images and ability for null before using them, so a
    // reference that yields none leaves that part unchanged and the rest working. Here button,
    // fire and ability are the keys that differ from their member's name.
    registry.Register<GeneralSpecialButton>(
        "GeneralSpecialButton", [](Engine::FieldList<GeneralSpecialButton>& f) {
            f.Add("fill", &GeneralSpecialButton::Fill);
            f.Add("button", &GeneralSpecialButton::ActivateButton);
            f.Add("fire", &GeneralSpecialButton::FireBtn);
            f.Add("generalImage", &GeneralSpecialButton::GeneralImage);
            f.Add("backgroundImage", &GeneralSpecialButton::BackgroundImage);
            f.Add("ability", &GeneralSpecialButton::GeneralAbility);
        });
    // No fields to fill, but the type still needs its entry to be known by name. The list
    // parameter is unnamed because it is not used.
    registry.Register<WarfrayInputDetector>("WarfrayInputDetector",
                                            [](Engine::FieldList<WarfrayInputDetector>&) {});
    // One field for each pairing of win or loss with campaign or arena battle.
    registry.Register<OutcomeScreen>("OutcomeScreen", [](Engine::FieldList<OutcomeScreen>& f) {
        f.Add("victory", &OutcomeScreen::Victory);
        f.Add("loss", &OutcomeScreen::Loss);
        f.Add("arenaVictory", &OutcomeScreen::ArenaVictory);
        f.Add("arenaLoss", &OutcomeScreen::ArenaLoss);
    });
    // A single entry with both players' names and trophies, the rewards and the close button,
    // registered apart from the screen above because each type has its own field list.
    registry.Register<OutcomeOption>("OutcomeOption", [](Engine::FieldList<OutcomeOption>& f) {
        f.Add("playerName", &OutcomeOption::PlayerName);
        f.Add("opponentName", &OutcomeOption::OpponentName);
        f.Add("playerTrophies", &OutcomeOption::PlayerTrophies);
        f.Add("opponentTrophies", &OutcomeOption::OpponentTrophies);
        f.Add("closeButton", &OutcomeOption::CloseButton);
        f.Add("rewards", &OutcomeOption::Rewards);
        f.Add("opponentImage", &OutcomeOption::OpponentImage);
    });
    registry.Register<PauseScreen>("PauseScreen", [](Engine::FieldList<PauseScreen>& f) {
        f.Add("giveUp", &PauseScreen::GiveUp);
        f.Add("resume", &PauseScreen::Resume);
    });
    // Registered with the battle HUD although it is declared in a header of its own; a new
    // component needs both its include above and an entry here.
    registry.Register<UnitUnlocked>("UnitUnlocked", [](Engine::FieldList<UnitUnlocked>& f) {
        f.Add("unit", &UnitUnlocked::Unit);
        f.Add("closeButton", &UnitUnlocked::CloseButton);
        f.Add("unitName", &UnitUnlocked::UnitName);
        f.Add("unitDescription", &UnitUnlocked::UnitDescription);
    });
}

} // namespace Game::Battle::Hud
