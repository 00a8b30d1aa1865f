/*
 * Reads the store controller's two status values for the shop and edits the purchase lists inside
 * the player record. Every bookkeeping method first goes through Bookkeeping, which gives null
 * while there is no record or no purchase data; lookups then answer false and changes do nothing.
 * Started purchases are keyed by product id, while granted transactions are keyed by transaction
 * id and handled by the Store helpers.
 */
#include "outside/purchase/InAppPurchaseService.h"

#include "outside/store/GrantedTransactions.h"

#include <algorithm>

namespace Game::Outside::Purchase {

using mox::core::commerce::IAPBillingInitialization;
using mox::core::commerce::IAPInventoryInitialization;

InAppPurchaseService::InAppPurchaseService(mox::core::commerce::IInAppController& controller,
                                           Game::Services::PlayerData::PlayerDataStore& store)
    : _controller(controller), _store(store) {}

bool InAppPurchaseService::IsLoading() const {
    // Failed billing ends the loading state even though the inventory never answered, so IsLoading
    // and CanShowPrice can both be false.
    return _controller.InventoryStatus() == IAPInventoryInitialization::None &&
           _controller.BillingStatus() != IAPBillingInitialization::Failure;
}

bool InAppPurchaseService::CanShowPrice() const {
    return _controller.BillingStatus() == IAPBillingInitialization::Success &&
           _controller.InventoryStatus() == IAPInventoryInitialization::Success;
}

::IAPData* InAppPurchaseService::Bookkeeping() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->IapData) return nullptr;
    // Points into the live record, so callers fetch it anew for each operation instead of keeping
    // it.
    return &*record->IapData;
}

bool InAppPurchaseService::GetIAPData(const std::string& productId, ::Purchase& purchase) const {
    const ::IAPData* data = Bookkeeping();
    if (!data || !data->Purchases) return false;
    // The stored id is optional, so the key is wrapped to match; an entry without an id never
    // equals it.
    const auto found = std::ranges::find(*data->Purchases, std::optional(productId), &::Purchase::ProductId);
    if (found == data->Purchases->end()) return false;
    purchase = *found;
    return true;
}

void InAppPurchaseService::AddIAPData(const ::Purchase& purchase) {
    ::IAPData* data = Bookkeeping();
    if (!data || !purchase.ProductId || purchase.ProductId->empty()) return;
    if (!data->Purchases) data->Purchases.emplace();
    // Keeps the earlier offer when the same product is started again, until RemoveIAPData clears
    // it.
    if (std::ranges::find(*data->Purchases, purchase.ProductId, &::Purchase::ProductId) !=
        data->Purchases->end())
        return;
    data->Purchases->push_back(purchase);
}

void InAppPurchaseService::RemoveIAPData(const std::string& productId) {
    ::IAPData* data = Bookkeeping();
    if (!data || !data->Purchases) return;
    const auto found = std::ranges::find(*data->Purchases, std::optional(productId), &::Purchase::ProductId);
    // Erasing one entry is enough for purchases added here, since AddIAPData keeps one per
    // product.
    if (found != data->Purchases->end()) data->Purchases->erase(found);
}

bool InAppPurchaseService::IsTransactionGranted(const std::string& transactionId) const {
    return Store::IsTransactionGranted(Bookkeeping(), transactionId);
}

void InAppPurchaseService::AddGrantedTransaction(const std::string& productId,
                                                 const std::string& transactionId) {
    // This helper takes a reference, so the null check happens here; the other two are handed the
    // pointer as it is.
    if (::IAPData* data = Bookkeeping()) Store::AddGrantedTransaction(*data, productId, transactionId);
}

void InAppPurchaseService::RemoveGrantedTransaction(const std::string& transactionId) {
    Store::RemoveGrantedTransaction(Bookkeeping(), transactionId);
}

} // namespace Game::Outside::Purchase
