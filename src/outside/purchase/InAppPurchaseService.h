#pragma once
/// Answers the shop whether store prices can be shown yet, and keeps the purchase bookkeeping in
/// the player record: what a store product will grant is recorded when its purchase starts, so
/// that a purchase the store confirms only after a restart still grants what was offered then.
/// It also keeps, in IapData.Details, the transaction ids granted but not yet confirmed to the
/// store, so that a purchase reported again after a crash is never granted twice.
///
/// The record is the live one of PlayerDataStore; nothing is kept here. Main thread only.
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "services/store/StoreCommerce.h"

#include <string>

namespace Game::Outside::Purchase {

class InAppPurchaseService final : public Runtime::IInitializable {
public:
    InAppPurchaseService(mox::core::commerce::IInAppController& controller,
                         Game::Services::PlayerData::PlayerDataStore& store);

    void Initialize() override {}

    /// The store has not answered yet: prices are still on their way.
    [[nodiscard]] bool IsLoading() const;
    /// The store is ready: prices can be shown and purchases started.
    [[nodiscard]] bool CanShowPrice() const;

    /// The recorded purchase of the product; false when none, or when the record has no bookkeeping.
    bool GetIAPData(const std::string& productId, ::Purchase& purchase) const;
    /// Records a started purchase, unless its id is empty or a purchase of that id is already
    /// recorded (the first record wins).
    void AddIAPData(const ::Purchase& purchase);
    void RemoveIAPData(const std::string& productId);

    /// Whether the store's transaction has already been granted (and awaits its confirmation).
    [[nodiscard]] bool IsTransactionGranted(const std::string& transactionId) const;
    /// Notes a granted transaction; the note is saved with the grant itself.
    void AddGrantedTransaction(const std::string& productId, const std::string& transactionId);
    /// Forgets a transaction once the store has its confirmation.
    void RemoveGrantedTransaction(const std::string& transactionId);

private:
    ::IAPData* Bookkeeping() const;

    mox::core::commerce::IInAppController& _controller;
    Game::Services::PlayerData::PlayerDataStore& _store;
};

} // namespace Game::Outside::Purchase
