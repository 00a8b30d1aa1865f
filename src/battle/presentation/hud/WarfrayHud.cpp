/*
 * Switches the battle overlay between its playing state and its outcome state, and routes pause
 * presses to the runner. SetUpLevel and SetOutcome mirror each other: what one shows or unblocks,
 * the other hides or blocks, so anything added to one usually needs its counterpart in the other.
 * The child widgets are optional references, and an absent one is skipped.
 */
#include "battle/presentation/hud/WarfrayHud.h"

#include "battle/presentation/hud/HudTexts.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud {

void ArenaTitleView::SetUp(std::string_view userName, std::string_view opponentName,
                           std::int32_t opponentAvatarId) {
    UI::TrySetText(UserName, userName);
    UI::TrySetText(OpponentName, opponentName);
    // Skipping the load keeps whatever picture the image already has.
    if (opponentAvatarId > 0)
        UI::Common::ShowSpriteWhenLoaded(_atlases, OpponentImage,
                                         {"avatar", "avatar_" + std::to_string(opponentAvatarId)});
}

void WarfrayHud::Construct(IBattleCommandListener& simulationRunner, UI::ILocalization& localization) {
    _simulationRunner = &simulationRunner;
    _localization = &localization;
}

// The handler is attached here and not in SetUpLevel, which runs for every battle and would add
// one more handler each time.
void WarfrayHud::Awake() {
    if (UI::CustomButton* button = PauseButton.Get())
        button->OnClick().AddPermanent([this] { OnPausePressed(); });
}

void WarfrayHud::SetUpLevel(const BattleHudData& data) {
    // Undoes what SetOutcome did at the end of the previous battle, before the new data is filled
    // in.
    UI::TrySetActive(HudContent, true);
    if (UI::CustomButton* button = PauseButton.Get()) UI::TrySetActive(&button->Owner(), true);
    if (WarfrayInputDetector* input = InputDetector.Get()) input->SetInputBlock(false);
    if (Hud::OutcomeScreen* outcome = OutcomeScreen.Get()) outcome->SetUp();
    SetPauseHud(false);
    if (Hud::TroopPurchaseWindow* troops = TroopPurchaseWindow.Get())
        troops->SetPurchaseItems(data.UnitData, data.InitialEnergy);
    // Chapter 2, level 5 fills the two placeholders with "2" and "5", in that order.
    UI::TrySetText(Level,
                   Texts::Format(_localization, Texts::LevelTitle,
                                 {std::to_string(data.CurrentChapter), std::to_string(data.CurrentLevel)}));
    UI::TrySetActive(LevelTitle, data.RegularLevel);
    UI::TrySetActive(ArenaTitle, !data.RegularLevel);
    if (Hud::ArenaTitleView* arena = ArenaTitleView.Get())
        arena->SetUp(data.UserName, data.OpponentName, data.OpponentAvatar);
}

void WarfrayHud::OnPausePressed() {
    // In a campaign battle IsPaused alone decides. In an arena battle it stays false, so the first
    // press gives true and shows the screen, and the second finds it shown, gives false and hides
    // it.
    if (!_simulationRunner) return;
    // An arena battle is never paused, so there the shown pause screen is what a press undoes.
    const bool paused = !(_simulationRunner->IsPaused() || IsPauseHudShown());
    if (_simulationRunner->PauseGame(paused, PauseReason::PausePressed) == PauseType::Pvp)
        SetPauseHud(paused);
}

void WarfrayHud::SetPauseHud(bool state) {
    if (Hud::PauseScreen* pause = PauseScreen.Get()) UI::TrySetActive(&pause->Owner(), state);
}

bool WarfrayHud::IsPauseHudShown() const {
    const Hud::PauseScreen* pause = PauseScreen.Get();
    // Reads the popup's own active flag; without a popup the answer is false, so a press then
    // counts as a request to pause.
    return pause && pause->Owner().ActiveSelf();
}

void WarfrayHud::SetOutcome(const OutcomeData& data) {
    UI::TrySetActive(HudContent, false);
    if (UI::CustomButton* button = PauseButton.Get()) UI::TrySetActive(&button->Owner(), false);
    // The battle can be decided while the popup is open, and it would otherwise stay up with the
    // outcome.
    SetPauseHud(false);
    // Keeps drags on the outcome screen from moving the battlefield camera; SetUpLevel lifts the
    // block.
    if (WarfrayInputDetector* input = InputDetector.Get()) input->SetInputBlock(true);
    if (Hud::OutcomeScreen* outcome = OutcomeScreen.Get()) outcome->SetOutcome(data);
}

} // namespace Game::Battle::Hud
