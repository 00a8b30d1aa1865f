/*
 * Runs a shop purchase from the tap to the grant. PurchaseProduct records what the offer gives,
 * claims the in-progress flag, blocks the input and hands the product to the store controller. The
 * answer comes later as a signal to OnProductPurchased, which looks the recorded items up again
 * and passes them to the handler. The two halves share the flag and the data kept in
 * InAppPurchaseService, and Initialize has to run first, since it makes the subscription.
 */
#include "outside/purchase/ShopData.h"

#include "runtime/Log.h"
#include "services/wallet/CurrencyItemsConversion.h"

#include <fmt/format.h>

namespace Game::Outside::Purchase {

using Game::Currency::PlayerCurrency;
using Game::Currency::PlayerCurrencyCollection;
using mox::core::commerce::IapSourceReasonPtr;
using mox::core::commerce::IAPStartError;
using mox::core::commerce::PurchaseStart;
using Runtime::Log;

ShopData::ShopData(IPurchaseView& view, PurchaseHandler& handler, InAppPurchaseService& inApps,
                   mox::core::commerce::IInAppController& controller,
                   Runtime::ISubscriber<PurchaseExecutedSignal>& results)
    : _view(view), _handler(handler), _inApps(inApps), _controller(controller), _results(results) {}

void ShopData::Initialize() {
    _subscription =
        _results.Subscribe([this](const PurchaseExecutedSignal& signal) { OnProductPurchased(signal); });
}

PurchaseStart ShopData::OnPurchase(const std::string& productId, IapSourceReasonPtr context) {
    return PurchaseProduct(productId, std::move(context));
}

bool ShopData::IsPurchaseInProgress() const { return _purchaseInProgress.load() == True; }

PurchaseStart ShopData::PurchaseProduct(const std::string& productId, IapSourceReasonPtr context) {
    // What the offer gives now is what the purchase grants, even if the catalogue changes before
    // the store confirms it.
    PurchaseAdditionalData additional;
    // Recorded before the store is asked, so the result cannot arrive ahead of the record. An
    // unknown product or one without currencies records nothing, and OnProductPurchased then falls
    // back to the catalogue.
    if (const auto products = _handler.GetIapProductsMultiplied(productId, additional);
        products && !products->Currencies.empty()) {
        std::vector<::CurrencyItems> items;
        Game::Services::ConvertToCurrencyItems(products->Currencies, items);
        // The leading :: is needed: inside this namespace a plain Purchase names the namespace
        // itself.
        _inApps.AddIAPData(::Purchase(productId, std::move(items)));
    }

    IAPStartError error = IAPStartError::None;
    // Checked before the flag is claimed, so a refusal here has neither flag nor blocker to undo.
    if (!_controller.CanPurchaseConsumable(productId, error)) {
        Log::Message(fmt::format("PURCHASE_START_ERROR:{0} {1}",
                                 mox::core::EnumName(error).value_or("Unknown"), productId));
        return PurchaseStart::StoreNotReady;
    }
    std::int64_t expected = False;
    // With the flag at 0 the exchange writes 1 and the purchase goes on; a second call finds 1,
    // changes nothing and leaves at once, without touching the blocker the first one raised.
    if (!_purchaseInProgress.compare_exchange_strong(expected, True)) return PurchaseStart::AlreadyRunning;

    _view.BlockInput(true);
    Log::Message("PURCHASE_START");
    if (!_controller.PurchaseConsumable(productId, context.get())) {
        // The store refused to start after all: nothing will answer, so end here.
        _purchaseInProgress.exchange(False);
        _view.BlockInput(false);
        return PurchaseStart::StoreNotReady;
    }
    return PurchaseStart::Started;
}

void ShopData::OnProductPurchased(const PurchaseExecutedSignal& signal) {
    const std::string& productId = signal.ProductInfo.ProductID;
    if (!signal.IsSuccess()) {
        _purchaseInProgress.exchange(False);
        Log::Message("PURCHASE_ERROR->ID: " + productId + " Error: " + signal.FailureReason);
        _view.BlockInput(false);
        return;
    }

    std::vector<PlayerCurrency> received;
    ::Purchase recorded;
    // The record wins over the catalogue: if 100 coins were recorded and the offer now gives 50,
    // 100 are granted.
    if (_inApps.GetIAPData(productId, recorded) && recorded.Items && !recorded.Items->empty()) {
        Game::Services::ConvertToCurrencies(*recorded.Items, received);
    } else {
        PurchaseAdditionalData additional;
        _handler.GetIapProductsMultiplied(productId, received, additional);
    }

    if (received.empty()) {
        // Neither recorded nor in the catalogue: nothing to grant, and the store keeps the
        // purchase (it is not noted as granted, so it is never confirmed).
        Log::Error("PURCHASE_ERROR->ID: " + productId + " Error: nothing to grant for transaction " +
                   signal.TransactionId);
        _purchaseInProgress.exchange(False);
        _view.BlockInput(false);
        return;
    }

    const IAPTransactionDetails details{.Received = PlayerCurrencyCollection(std::move(received)),
                                        .AdditionalData = {},
                                        .StorePurchase = {.ProductInfo = signal.ProductInfo,
                                                          .TransactionDetails = signal.TransactionDetails,
                                                          .Price = signal.Price},
                                        .Reason = signal.Reason};
    _handler.HandlePurchase(details, signal.TransactionId);
    // Cleared after the grant, so a purchase started while HandlePurchase runs is turned down as
    // AlreadyRunning.
    _purchaseInProgress.exchange(False);
}

} // namespace Game::Outside::Purchase
