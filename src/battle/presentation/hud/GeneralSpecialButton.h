#pragma once
/// The general's ability button, bottom right: the general's portrait grey while the ability
/// charges, a charge bar, and the fire badge once it is full. Tapping fires the player's general.
#include <string_view>

#include "battle/runner/IBattleCommandListener.h"
#include "battle/simulation/UnitData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/messages/BattleMessages.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class BattleAnimationService;
}

namespace Game::Battle::Hud {

class GeneralSpecialButton final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "GeneralSpecialButton"; }
    void Construct(IBattleCommandListener& battleCommand,
                   Services::BattleAnimationService& battleAnimationService,
                   Runtime::ISubscriber<SpecialAbilityActivated>& abilityActivated);

    Engine::Ref<Engine::Image> Fill;
    Engine::Ref<UI::CustomButton> ActivateButton;
    Engine::Ref<Engine::SceneObject> FireBtn;
    Engine::Ref<Engine::Image> GeneralImage;
    Engine::Ref<Engine::Image> BackgroundImage;
    Engine::Ref<UI::Common::GeneralAbility> GeneralAbility;

    /// `general` is the general's battle stat block; `active` is false for a deck without a general,
    /// which hides the whole button.
    void InitializeButton(const Shared::Simulation::Entities::UnitData& general, bool active);
    /// The player side's ability charge, every tick.
    void SetProgressBar(double amount);

    [[nodiscard]] double MaxValue() const noexcept { return _maxValue; }

protected:
    void Awake() override;

private:
    IBattleCommandListener* _battleCommand = nullptr;
    Services::BattleAnimationService* _battleAnimationService = nullptr;
    Runtime::ISubscriber<SpecialAbilityActivated>* _abilityActivatedSubscriber = nullptr;
    Runtime::Subscription _abilityActivated;
    double _maxValue = 0;
};

} // namespace Game::Battle::Hud
