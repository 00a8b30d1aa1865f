/*
 * Answers questions about shop offers and starts their purchase, with one table lookup behind each
 * single-offer call. Whether a row's Sku is empty splits the offers into two kinds that do not
 * overlap: GetCost refuses rows that have one, GetIapProductID and GetLocalizedCost refuse rows
 * that lack one, and TryPurchase branches on the same test. Rows are read from the configuration
 * on each call, so the calls need no set order.
 */
#include "services/shop/CommerceService.h"

#include <utility>

#include "config/ConfigTables.h"
#include "runtime/Log.h"

namespace Game::Services {

CommerceService::CommerceService(PlayerCurrencyService& wallet, mox::core::commerce::IShopData& shopData,
                                 GameConfigService& config, mox::core::commerce::IInAppController& controller)
    : _wallet(wallet), _shopData(shopData), _config(config), _controller(controller) {}

// Null when the table has no row for the target, so callers test it before reading. They use the
// pointer within the call and hand out copies.
const ShopCommerceConfig* CommerceService::Find(const CommerceTarget& target) const {
    return _config.Database().Get<Game::Config::ShopCommerceConfigTable>().TryFindByTarget(target);
}

bool CommerceService::IsIapType(const CommerceTarget& target) const {
    const ShopCommerceConfig* row = Find(target);
    return row && !row->Sku.empty();
}

bool CommerceService::GetIapProductID(const CommerceTarget& target, std::string& productId) const {
    // Cleared first, so a refused call does not leave an earlier offer's id in the caller's
    // string.
    productId.clear();
    const ShopCommerceConfig* row = Find(target);
    if (!row || row->Sku.empty()) return false;
    productId = row->Sku;
    return true;
}

bool CommerceService::GetCost(const CommerceTarget& target, PlayerCurrency& price) const {
    price = PlayerCurrency::Empty();
    const ShopCommerceConfig* row = Find(target);
    if (!row || !row->Sku.empty()) return false;
    price = row->Price;
    return true;
}

bool CommerceService::GetLocalizedCost(const CommerceTarget& target, std::string& localizedCost) const {
    localizedCost.clear();
    const ShopCommerceConfig* row = Find(target);
    if (!row || row->Sku.empty()) return false;
    // A refusal and an empty text both end as NoPrice, so a true answer comes with text to show.
    if (!_controller.GetLocalizedPrice(row->Sku, localizedCost) || localizedCost.empty())
        localizedCost = NoPrice;
    return true;
}

bool CommerceService::GetShopDataConfig(const CommerceTarget& target, ShopCommerceConfig& config) const {
    const ShopCommerceConfig* row = Find(target);
    if (!row) return false;
    config = *row;
    return true;
}

bool CommerceService::GetPurchaseItems(const CommerceTarget& target,
                                       std::vector<PlayerCurrency>& items) const {
    const ShopCommerceConfig* row = Find(target);
    if (!row) return false;
    // The vector is not cleared: two items already in it and an offer of three leave five.
    items.insert(items.end(), row->Product.begin(), row->Product.end());
    return true;
}

bool CommerceService::GetShopTargets(ProductType type, std::vector<CommerceTarget>* buffer) const {
    bool found = false;
    for (const ShopCommerceConfig& row :
         _config.Database().Get<Game::Config::ShopCommerceConfigTable>().Rows()) {
        if (row.Target.Type != type) continue;
        found = true;
        // A null buffer turns the call into a plain existence test.
        if (buffer) buffer->push_back(row.Target);
    }
    return found;
}

bool CommerceService::TryPurchase(const CommerceActionContext& action,
                                  mox::core::commerce::IapSourceReasonPtr sourceReason) {
    const ShopCommerceConfig* row = Find(action.Target);
    if (!row) return false;
    if (!row->Sku.empty()) {
        // The answer only means the purchase was asked for; the store's result arrives later.
        const auto start = _shopData.OnPurchase(row->Sku, std::move(sourceReason));
        if (start != mox::core::commerce::PurchaseStart::Started)
            Runtime::Log::Warning("The store purchase of " + row->Sku + " did not start");
        return true;
    }
    // A row with neither a Sku nor a price is refused here, so it is not handed out for free.
    if (row->Price.IsEmpty()) return false;
    const CurrencyOperation payment{action.Context, row->Price};
    if (!_wallet.CanWithdraw(payment)) return false;
    return _wallet.TryWithdraw(payment);
}

} // namespace Game::Services
