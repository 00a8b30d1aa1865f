/*
 * Combines the catalogue, the store's state and the wallet behind the shop screen. FillShopData
 * walks the offers of one type and merges config row, products, cost and store flags into button
 * rows, each keeping its target so that a tap can name the offer again. PurchaseItem pays first
 * and deposits afterwards, so a refused payment ends before anything is granted.
 */
#include "ui/handlers/ShopHandler.h"

#include <utility>

#include "core/Fields.h"
#include "runtime/Log.h"
#include "ui/flows/PopupQueueService.h"

namespace Game::UI::Handlers {

using Currency::CurrencyOperation;
using Currency::CurrencyOperationContext;
using Currency::PlayerCurrency;

ShopHandler::ShopHandler(Services::CommerceService& commerceService,
                         Outside::Purchase::InAppPurchaseService& inApps,
                         Services::PlayerCurrencyService& playerCurrencyService,
                         Services::AlertService& alertService, Services::PopupQueueService& popupQueueService)
    : _commerceService(commerceService),
      _inApps(inApps),
      _playerCurrencyService(playerCurrencyService),
      _alertService(alertService),
      _popupQueueService(popupQueueService) {}

void ShopHandler::FillShopData(std::vector<ShopButtonData>& shopButtonDatas,
                               Commerce::ProductType type) const {
    std::vector<Commerce::CommerceTarget> targets;
    _commerceService.GetShopTargets(type, &targets);
    const bool loading = _inApps.IsLoading();
    const bool showable = _inApps.CanShowPrice();
    for (const Commerce::CommerceTarget& target : targets) {
        Services::ShopCommerceConfig row;
        // A target without a config row is skipped silently, before its price or products are
        // asked for.
        if (!_commerceService.GetShopDataConfig(target, row)) continue;
        std::string price;
        const bool localized = _commerceService.GetLocalizedCost(target, price);
        if (!localized) price = Services::CommerceService::NoPrice;
        std::vector<PlayerCurrency> items;
        _commerceService.GetPurchaseItems(target, items);
        // This check also guards items.front() below, which is undefined on an empty vector.
        if (items.empty()) {
            Runtime::Log::Error("The shop offer \"" + row.Title + "\" gives nothing and is left out");
            continue;
        }
        PlayerCurrency cost;
        _commerceService.GetCost(target, cost);
        // Two flags act separately here: a localized "4.99" with showable false still gives the
        // text "-", while IsLoading stays false unless the store is loading.
        shopButtonDatas.push_back(
            {.ProductId = row.Target,
             .Title = row.Title,
             .Currency = items.front(),
             .PriceData = {.Price = showable ? price : std::string(Services::CommerceService::NoPrice),
                           .IsLoading = loading || !localized,
                           .Currency = _commerceService.IsIapType(target) ? PlayerCurrency::Empty() : cost}});
    }
}

// The target is taken by value, so it lives in the coroutine's frame and survives the wait for the
// popup.
Runtime::Task<> ShopHandler::PurchaseItem(Commerce::CommerceTarget commerceTarget) {
    const CurrencyOperationContext context =
        CurrencyOperationContext::Iap(std::string(mox::core::EnumName(commerceTarget.Type).value_or("None")));
    if (!_commerceService.TryPurchase({commerceTarget, context}, nullptr)) {
        Runtime::Forget(_alertService.ShowAlert(std::string(NotEnoughCurrency), Services::AlertType::Red,
                                                true, AlertSeconds));
        co_return;
    }
    // The purchase flow grants a store offer when the store reports success.
    if (_commerceService.IsIapType(commerceTarget)) co_return;
    // The deposits must come before the popup call, because that call moves the list away.
    std::vector<PlayerCurrency> items;
    _commerceService.GetPurchaseItems(commerceTarget, items);
    for (const PlayerCurrency& item : items)
        _playerCurrencyService.TryDeposit(CurrencyOperation{context, item});
    co_await _popupQueueService.ShowPurchaseSuccess(std::move(items));
}

} // namespace Game::UI::Handlers
