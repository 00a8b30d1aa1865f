/*
 * Picks one of four result panels from the outcome and battle type, fills it, and arms its close
 * button with a copy of the outcome data. OutcomeScreen switches the panels and hands the data to
 * the chosen OutcomeOption, which starts one of two BattleAnimationService flows when its button
 * is tapped. Construct has to run before that tap, because Close does nothing without the service.
 */
#include "battle/presentation/hud/OutcomeScreen.h"

#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"
#include "services/units/UnitService.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud {

using Configs::Player::BattleOutcome;
using Shared::Entities::Game::UnitType;
using Shared::Entities::PlayerData::UnitUnlockedState;

void OutcomeOption::Construct(Services::BattleAnimationService& battleAnimationService,
                              Services::UnitService& unitService, UI::Atlas::SpriteAtlasRegistry& atlases) {
    _battleAnimationService = &battleAnimationService;
    _unitService = &unitService;
    _atlases = &atlases;
}

// UnitType::None marks a battle that won no unit; any other type takes the popup route.
bool OutcomeOption::ClosesThroughUnitUnlocked(const OutcomeData& data) {
    return data.UnitData.Type != UnitType::None;
}

void OutcomeOption::SetUp(const OutcomeData& data) {
    UI::CustomButton* button = CloseButton.Get();
    // The panel can be filled again for a later battle, so the old handler goes first; otherwise
    // one tap would also run Close with the earlier battle's data.
    if (button) button->OnClick().Clear();
    UI::TrySetText(PlayerName, data.UserName);
    UI::TrySetText(OpponentName, data.OpponentName);
    UI::TrySetText(PlayerTrophies, data.PlayerTrophies);
    UI::TrySetText(OpponentTrophies, data.OpponentTrophies);
    if (data.OpponentAvatar > 0)
        UI::Common::ShowSpriteWhenLoaded(_atlases, OpponentImage,
                                         {"avatar", "avatar_" + std::to_string(data.OpponentAvatar)});
    // Walks the slots, not the rewards: with three slots and two rewards, slots 0 and 1 are filled
    // and slot 2 is hidden.
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        UI::Common::SimpleCurrencyItem* slot = Rewards[i].Get();
        if (!slot) continue;
        const bool shown = i < data.Rewards.size();
        slot->Owner().SetActive(shown);
        if (shown) slot->SetUp(data.Rewards[i]);
    }
    // Captures the data by value, since the tap comes after this call has returned and the
    // caller's object may be gone.
    if (button) button->OnClick().AddPermanent([this, data] { Close(data); });
}

void OutcomeOption::Close(const OutcomeData& data) {
    if (!_battleAnimationService) return;
    if (ClosesThroughUnitUnlocked(data)) {
        _battleAnimationService->MakeUnitUnlockedFlow(
            UnitUnlocked::UnlockedNewUnit{.Unit = data.UnitData,
                                          .Outcome = data.Outcome,
                                          .LocationId = data.LevelCompleted,
                                          .NextChapter = data.NextChapter,
                                          .Type = data.Type});
        if (_unitService) _unitService->SetUnitUnlockState(data.UnitData, UnitUnlockedState::Shown);
        // The popup received the same outcome, location, chapter and type and starts the close
        // flow from its own button, so falling through would start that flow twice.
        return;
    }
    _battleAnimationService->MakeCloseBattleFlow(WarfrayHud::WarfrayClose{.Outcome = data.Outcome,
                                                                          .LocationId = data.LevelCompleted,
                                                                          .NextChapter = data.NextChapter,
                                                                          .Type = data.Type});
}

void OutcomeScreen::SetUp() { Owner().SetActive(false); }

void OutcomeScreen::SetOutcome(const OutcomeData& data) {
    Owner().SetActive(true);
    const bool arena = data.Type == WarfrayType::Arena;
    // Stays null for an outcome other than Lose or Win, and then no panel is filled.
    OutcomeOption* shown = nullptr;
    const auto show = [](const Engine::Ref<OutcomeOption>& option, bool active) {
        if (OutcomeOption* panel = option.Get()) panel->SetActive(active);
    };
    if (data.Outcome == BattleOutcome::Lose) {
        // Both branches set all four panels, so one left active by an earlier battle cannot stay
        // beside the new one.
        show(Victory, false);
        show(ArenaVictory, false);
        show(Loss, !arena);
        show(ArenaLoss, arena);
        shown = (arena ? ArenaLoss : Loss).Get();
    } else if (data.Outcome == BattleOutcome::Win) {
        show(Victory, !arena);
        show(ArenaVictory, arena);
        show(Loss, false);
        show(ArenaLoss, false);
        shown = (arena ? ArenaVictory : Victory).Get();
    }
    if (shown) shown->SetUp(data);
}

} // namespace Game::Battle::Hud
