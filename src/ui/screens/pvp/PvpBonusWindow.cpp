/*
 * Shows a reward text, and on a click asks for the popup to be closed and publishes the rewards
 * for the top bar's animation. Construct must run before the click, and SetUp supplies the
 * rewards; without any, the popup just closes.
 */
#include "ui/screens/pvp/PvpBonusWindow.h"

#include <stdexcept>
#include <utility>

#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows::Pvp {

void PvpBonusWindow::Construct(Game::Services::IPopupCommandListener& popupCommandListener,
                               Runtime::IPublisher<Game::Services::AnimateHudCurrency>& animateHudCurrency) {
    _popupCommandListener = &popupCommandListener;
    _animateHudCurrency = &animateHudCurrency;
}

void PvpBonusWindow::Awake() {
    // The callback captures `this`, so its subscription is kept in a member and not discarded
    // here.
    if (CustomButton* button = Continue.Get()) _click = button->OnClick().Subscribe([this] { ClosePopup(); });
}

void PvpBonusWindow::SetUp(std::vector<Game::Currency::PlayerCurrency> rewards, std::string_view coinReward) {
    _rewards = std::move(rewards);
    TrySetText(RewardAmount, coinReward);
}

void PvpBonusWindow::ClosePopup() {
    // Both collaborators are checked before either is used, so a failure cannot close the popup
    // and then lose the fly-in.
    if (!_popupCommandListener || !_animateHudCurrency)
        throw std::logic_error("PvpBonusWindow was not given its collaborators");
    _popupCommandListener->ClosePopup(this);
    if (!_rewards.empty()) _animateHudCurrency->Publish({.Currencies = _rewards});
}

void PvpBonusWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<PvpBonusWindow>("PvpBonusWindow", [](Engine::FieldList<PvpBonusWindow>& f) {
        f.Add("continue", &PvpBonusWindow::Continue);
        f.Add("rewardAmount", &PvpBonusWindow::RewardAmount);
    });
}

} // namespace Game::UI::Windows::Pvp
