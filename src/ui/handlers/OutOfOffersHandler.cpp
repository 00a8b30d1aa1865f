/*
 * Turns a shortage of energy or coins into a popup, and settles the gem purchase that the energy
 * popup offers. The window is filled from the same functions that TryPurchase charges and pays by,
 * so the price on show and the price taken cannot drift apart. Opening and buying are separate
 * calls that pass nothing to each other.
 */
#include "ui/handlers/OutOfOffersHandler.h"

#include <string>

#include "core/Fields.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Handlers {

using Currency::CurrencyOperation;
using Currency::CurrencyOperationContext;
using Currency::PlayerCurrency;

OutOfOffersHandler::OutOfOffersHandler(Windows::UiRoot& uiRoot,
                                       Services::PlayerCurrencyService& playerCurrencyService,
                                       Services::AlertService& alertService,
                                       Services::IPopupCommandListener& popupCommandListener)
    : _uiRoot(uiRoot),
      _playerCurrencyService(playerCurrencyService),
      _alertService(alertService),
      _popupCommandListener(popupCommandListener) {}

PlayerCurrency OutOfOffersHandler::GetOutOfBulletsPurchaseCost() { return PlayerCurrency::Gems(BulletsCost); }
PlayerCurrency OutOfOffersHandler::GetOutOfBulletsPurchaseReward() {
    return PlayerCurrency::Energy(BulletsReward);
}
// Only shown in the window: TryPurchase neither reads nor pays this amount, which is in gems while
// the purchase pays energy.
PlayerCurrency OutOfOffersHandler::GetOutOfBulletsAdReward() { return PlayerCurrency::Gems(BulletsAdReward); }

Runtime::Task<> OutOfOffersHandler::OpenOutOfBulletsWindow() {
    Engine::Ref<Windows::Offers::OutOfBulletsWindow> window = co_await _uiRoot.OutOfBullets.GetAsync();
    // Without a window the task ends normally, so a caller awaiting it sees no failure and no
    // popup is requested.
    if (!window) co_return;
    // The amounts go in before the popup is opened, so it never appears without them.
    window->SetUp({.Cost = GetOutOfBulletsPurchaseCost(),
                   .PurchaseReward = GetOutOfBulletsPurchaseReward(),
                   .AdReward = GetOutOfBulletsAdReward()});
    _popupCommandListener.OpenPopup(Engine::Ref<Engine::Component>(window.Get()));
}

Runtime::Task<> OutOfOffersHandler::OpenOutOfCoins() {
    Engine::Ref<Windows::Offers::OutOfCoinsWindow> window = co_await _uiRoot.OutOfCoins.GetAsync();
    if (!window) co_return;
    _popupCommandListener.OpenPopup(Engine::Ref<Engine::Component>(window.Get()));
}

// With 70 gems the purchase withdraws 50, leaves 20 and deposits 50 energy; with 30 gems it raises
// the alert and the wallet stays as it was.
bool OutOfOffersHandler::TryPurchase(OutOfOfferType type) {
    if (type != OutOfOfferType::Bullets) return false;
    const PlayerCurrency cost = GetOutOfBulletsPurchaseCost();
    const CurrencyOperation payment{CurrencyOperationContext::BuyOutOfBullets(), cost};
    // Asked separately from the withdrawal so that a shortage can be explained to the player; a
    // refusal by TryWithdraw below returns false without an alert.
    if (!_playerCurrencyService.CanWithdraw(payment)) {
        const std::string name(mox::core::EnumName(cost.Type).value_or("None"));
        // The alert runs on its own, so the answer does not wait for it to finish.
        Runtime::Forget(_alertService.ShowAlert("Not Enough " + name + " to buy this!",
                                                Services::AlertType::Red, true, AlertSeconds));
        return false;
    }
    // Payment comes before the reward: a refused withdrawal leaves before energy is given.
    if (!_playerCurrencyService.TryWithdraw(payment)) return false;
    _playerCurrencyService.TryDeposit(
        CurrencyOperation{CurrencyOperationContext::BuyOutOfBullets(), GetOutOfBulletsPurchaseReward()});
    return true;
}

void OutOfOffersHandler::WatchRewardedAd(OutOfOfferType /*type*/) {}

} // namespace Game::UI::Handlers
