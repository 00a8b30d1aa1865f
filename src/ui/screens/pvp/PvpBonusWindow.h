#pragma once
/// The one-time popup of the first arena battle's bonus: a panel with the coins it gives and a
/// button to go on. The popup presenter has already paid the coins and frozen the top bar's coin
/// number when it opens; going on closes the popup and flies the coins in, which releases it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "ui/flows/FlowMessages.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/CustomButton.h"
#include "values/Currency.h"

namespace Game::UI::Windows::Pvp {

class PvpBonusWindow final : public Engine::Component {
public:
    /// The first arena battle's bonus, in coins.
    static constexpr std::int64_t PVP_BONUS = 5000;

    [[nodiscard]] std::string_view TypeName() const override { return "PvpBonusWindow"; }
    void Construct(Game::Services::IPopupCommandListener& popupCommandListener,
                   Runtime::IPublisher<Game::Services::AnimateHudCurrency>& animateHudCurrency);

    /// The button closes the popup.
    void Awake() override;

    /// Keeps `rewards` for the fly-in and shows `coinReward` ("+5000").
    void SetUp(std::vector<Game::Currency::PlayerCurrency> rewards, std::string_view coinReward);
    /// Closes the popup and, when it was set up with rewards, flies them into the top bar.
    void ClosePopup();

    [[nodiscard]] const std::vector<Game::Currency::PlayerCurrency>& Rewards() const noexcept {
        return _rewards;
    }

    /// The scene fields `continue` and `rewardAmount`.
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Ref<CustomButton> Continue;
    Engine::Ref<Engine::Label> RewardAmount;

private:
    Game::Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Runtime::IPublisher<Game::Services::AnimateHudCurrency>* _animateHudCurrency = nullptr;
    std::vector<Game::Currency::PlayerCurrency> _rewards;
    Runtime::Subscription _click;
};

} // namespace Game::UI::Windows::Pvp
