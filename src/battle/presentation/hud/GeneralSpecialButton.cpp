/*
 * Shows how far the general's ability has charged and passes taps on as commands. InitializeButton
 * stores the full charge, which SetProgressBar needs to turn an amount into a fill. A tap plays
 * nothing by itself: the animation flow starts when the activation message comes back.
 */
#include "battle/presentation/hud/GeneralSpecialButton.h"

#include "ui/flows/BattleAnimationService.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::Battle::Hud {

using Shared::Simulation::Entities::Team;

void GeneralSpecialButton::Construct(IBattleCommandListener& battleCommand,
                                     Services::BattleAnimationService& battleAnimationService,
                                     Runtime::ISubscriber<SpecialAbilityActivated>& abilityActivated) {
    _battleCommand = &battleCommand;
    _battleAnimationService = &battleAnimationService;
    _abilityActivatedSubscriber = &abilityActivated;
}

void GeneralSpecialButton::Awake() {
    if (UI::CustomButton* button = ActivateButton.Get())
        button->OnClick().AddPermanent([this] {
            if (_battleCommand) _battleCommand->ActivateAbility(Team::Left);
        });
    // Looked up once, here, so Construct has to run before Awake for the activation flow to play.
    // The tap handler above reads its pointer at each tap instead.
    if (_abilityActivatedSubscriber)
        _abilityActivated =
            _abilityActivatedSubscriber->Subscribe([this](const SpecialAbilityActivated& message) {
                if (_battleAnimationService)
                    _battleAnimationService->MakeSpecialAbilityActivatedFlow(message);
            });
}

void GeneralSpecialButton::InitializeButton(const Shared::Simulation::Entities::UnitData& general,
                                            bool active) {
    _maxValue = general.AttackCooldown;
    Owner().SetActive(active);
    if (UI::Common::GeneralAbility* ability = GeneralAbility.Get()) ability->SetUp(general.Ability);
    if (Engine::Image* fill = Fill.Get()) fill->SetFillAmount(0);
    if (Engine::Image* image = GeneralImage.Get()) image->SetGrey(true);
    if (Engine::Image* image = BackgroundImage.Get()) image->SetGrey(true);
    UI::TrySetActive(FireBtn, false);
}

void GeneralSpecialButton::SetProgressBar(double amount) {
    // With a full charge of 20, an amount of 5 fills 0.25 and stays grey, while 20 or 25 fills 1.
    // A full charge of 0 counts as charged from amount 0, which avoids dividing by zero.
    const bool charged = amount >= _maxValue;
    if (Engine::Image* image = GeneralImage.Get()) image->SetGrey(!charged);
    if (Engine::Image* image = BackgroundImage.Get()) image->SetGrey(!charged);
    if (Engine::Image* fill = Fill.Get())
        fill->SetFillAmount(charged ? 1.0f : static_cast<float>(amount / _maxValue));
    UI::TrySetActive(FireBtn, charged);
}

} // namespace Game::Battle::Hud
