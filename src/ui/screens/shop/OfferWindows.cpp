/*
 * Drives three shop popups: they show amounts, pass the player's choice on and close.
 * PurchaseSuccess and OutOfCoinsWindow close through the popup listener, while OutOfBulletsWindow
 * switches its own object off. Each gets its services from Construct, which has to run before the
 * buttons are used; Awake then connects whichever buttons the scene has set. Purchases and ads go
 * to the out-of-offers handler, and the way to the shop goes out as a published message.
 */
#include "ui/screens/shop/OfferWindows.h"

#include <stdexcept>
#include <string>

#include "runtime/Log.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

// ---- Purchase success

void PurchaseSuccess::Awake() {
    if (CloseButton)
        CloseButton->OnClick().AddPermanent([this] {
            if (_popupCommandListener) _popupCommandListener->ClosePopup(this);
        });
}

void PurchaseSuccess::ShowPurchases(const std::vector<Currency::PlayerCurrency>& rewards) {
    // Checked before any widget changes, so a popup without its listener fails with its old
    // contents intact.
    if (!_popupCommandListener) throw std::logic_error("PurchaseSuccess was used before it was injected");
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        Common::SimpleCurrencyItem* item = Rewards[i].Get();
        // An unset widget still uses up its index: with widget 1 missing, reward 1 is not shown
        // and reward 2 still goes to widget 2.
        if (!item) continue;
        const bool shown = i < rewards.size();
        if (shown) item->SetUp(rewards[i]);
        TrySetActive(&item->Owner(), shown);
    }
    // Opened last, when the widgets already hold the new rewards.
    _popupCommandListener->OpenPopup(this);
}

void PurchaseSuccess::Register(Engine::ComponentRegistry& registry) {
    registry.Register<PurchaseSuccess>("PurchaseSuccess", [](Engine::FieldList<PurchaseSuccess>& f) {
        f.Add("closeButton", &PurchaseSuccess::CloseButton);
        f.Add("rewards", &PurchaseSuccess::Rewards);
    });
}

} // namespace Game::UI::Windows

namespace Game::UI::Windows::Offers {

using OfferType = Handlers::OutOfOffersHandler::OutOfOfferType;

// ---- Out of energy

void OutOfBulletsWindow::Awake() {
    if (PurchaseBtn) PurchaseBtn->OnClick().AddPermanent([this] { OnPurchase(); });
    if (WatchAdBtn) WatchAdBtn->OnClick().AddPermanent([this] { OnWatchAd(); });
    if (CloseBtn) CloseBtn->OnClick().AddPermanent([this] { ClosePopup(); });
}

// Writes labels and nothing else: OnPurchase passes the offer type, not these amounts, so changing
// the data here does not change what is bought.
void OutOfBulletsWindow::SetUp(const Data& data) {
    TrySetText(PurchaseRewardAmount, std::to_string(data.PurchaseReward.Count));
    TrySetText(PurchaseCost, std::to_string(data.Cost.Count));
    TrySetText(AdRewardAmount, std::to_string(data.AdReward.Count));
}

void OutOfBulletsWindow::OnPurchase() {
    if (!_outOfOffersHandler) throw std::logic_error("OutOfBulletsWindow was used before it was injected");
    if (_outOfOffersHandler->TryPurchase(OfferType::Bullets)) {
        ClosePopup();
        return;
    }
    Runtime::Log::Error("Couldn't purchase");
}

void OutOfBulletsWindow::OnWatchAd() {
    // Unlike OnPurchase, a missing handler is tolerated here, and the popup closes either way.
    if (_outOfOffersHandler) _outOfOffersHandler->WatchRewardedAd(OfferType::Bullets);
    ClosePopup();
}

void OutOfBulletsWindow::ClosePopup() { TrySetActive(&Owner(), false); }

void OutOfBulletsWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<OutOfBulletsWindow>("OutOfBulletsWindow", [](Engine::FieldList<OutOfBulletsWindow>& f) {
        f.Add("purchaseRewardAmount", &OutOfBulletsWindow::PurchaseRewardAmount);
        f.Add("purchaseCost", &OutOfBulletsWindow::PurchaseCost);
        f.Add("adRewardAmount", &OutOfBulletsWindow::AdRewardAmount);
        f.Add("closeBtn", &OutOfBulletsWindow::CloseBtn);
        f.Add("purchaseBtn", &OutOfBulletsWindow::PurchaseBtn);
        f.Add("watchAdBtn", &OutOfBulletsWindow::WatchAdBtn);
    });
}

// ---- Out of coins

void OutOfCoinsWindow::Awake() {
    // A click callback cannot await, so CloseAll runs as a task whose result is not waited for.
    if (ToShopButton) ToShopButton->OnClick().AddPermanent([this] { Runtime::Forget(CloseAll()); });
    if (CloseBtn) CloseBtn->OnClick().AddPermanent([this] { ClosePopup(); });
}

void OutOfCoinsWindow::ClosePopup() {
    if (!_popupCommandListener) throw std::logic_error("OutOfCoinsWindow was used before it was injected");
    _popupCommandListener->ClosePopup(this);
}

Runtime::Task<> OutOfCoinsWindow::CloseAll() {
    if (!_togglePublisher || !_uiRoot)
        throw std::logic_error("OutOfCoinsWindow was used before it was injected");
    Runtime::IAsyncPublisher<ToggleSection>& publisher = *_togglePublisher;
    // The card is asked for just when it is open, so otherwise this step neither waits nor touches
    // it. The reference is tested again after the await because it can come back empty.
    if (_uiRoot->UnitInfo.IsOpen()) {
        Engine::Ref<Troops::UnitInfo> card = co_await _uiRoot->UnitInfo.GetAsync();
        if (card) TrySetActive(&card->Owner(), false);
    }
    // The popup closes before the publish is awaited, so it does not stay on screen while
    // subscribers handle the section change.
    ClosePopup();
    // A focus of None is what ShopScrollView::GetPosition maps to 0, the start of the strip.
    co_await publisher.PublishAsync({.Section = Services::Messages::SectionType::Shop,
                                     .OpenSummon = false,
                                     .OpenAchievement = false,
                                     .ShopFocus = Services::Messages::ShopGroupItem::None});
}

void OutOfCoinsWindow::Register(Engine::ComponentRegistry& registry) {
    // The strings are the field names the registry knows; the members they point to may be named
    // differently.
    registry.Register<OutOfCoinsWindow>("OutOfCoinsWindow", [](Engine::FieldList<OutOfCoinsWindow>& f) {
        f.Add("closeBtn", &OutOfCoinsWindow::CloseBtn);
        f.Add("toShopButton", &OutOfCoinsWindow::ToShopButton);
    });
}

} // namespace Game::UI::Windows::Offers
