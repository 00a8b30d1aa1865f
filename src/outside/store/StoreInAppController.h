#pragma once
/// The game's one contact with the platform's store. It registers the store products of the
/// configuration, writes the store's prices into their rows once the store is ready, starts
/// purchases and hears their results, which it hands on as PurchaseExecutedSignal; readiness goes
/// out as InAppsInitializedSignal.
///
/// A reported purchase is granted while the success is published, and stays pending at the store
/// until the grant is in the save file on the device: only then is it confirmed. The transaction
/// id is saved with the grant (GrantedTransactions.h), so a purchase reported again after a crash
/// between the save and the confirmation is confirmed without a second grant. A failed write of
/// the file holds the confirmation until a later write succeeds; the server's half of the save
/// does not matter here.
///
/// The store answers on its own thread; every answer is carried to the main thread (the frame
/// loop's Post) before it touches the game. The listener callbacks below are the main-thread side.
#include "online/save/PlayerDataService.h"
#include "outside/purchase/PurchaseView.h"
#include "platform/store/StoreSdk.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/config/GameConfigService.h"
#include "services/store/StoreCommerce.h"

#include <memory>
#include <string>
#include <vector>

namespace mox::core::commerce {

class StoreInAppController final : public IInAppController, public Runtime::IInitializable {
public:
    enum class ProcessingResult {
        Complete,
        Pending
    };

    StoreInAppController(
        mox::platform::store::IStoreSdk& store, Game::Outside::Purchase::IPurchaseView& view,
        Game::Services::PlayerData::PlayerDataStore& dataStore,
        Game::Services::PlayerData::PlayerDataService& saves, Game::Services::GameConfigService& config,
        Runtime::FrameLoop& loop, Runtime::IPublisher<PurchaseExecutedSignal>& purchasePublisher,
        Runtime::IPublisher<InAppsInitializedSignal>& initializedPublisher,
        Runtime::ISubscriber<Game::Services::PlayerData::Events::PlayerDataSaved>& savedSubscriber);
    ~StoreInAppController() override;
    StoreInAppController(const StoreInAppController&) = delete;
    StoreInAppController& operator=(const StoreInAppController&) = delete;

    /// Registers the products with the store and starts it; the answer comes later.
    void Initialize() override;

    [[nodiscard]] IAPInventoryInitialization InventoryStatus() const override { return _inventoryStatus; }
    [[nodiscard]] IAPBillingInitialization BillingStatus() const override { return _billingStatus; }
    [[nodiscard]] std::span<const Game::Configs::Shop::ShopProductConfig> Products() const override;
    bool PurchaseConsumable(const std::string& productId, const IapSourceReason* payload) override;
    bool CanPurchaseConsumable(const std::string& productId, IAPStartError& error) const override;
    bool GetLocalizedPrice(const std::string& productId, std::string& priceString) const override;
    [[nodiscard]] const Game::Configs::Shop::ShopProductConfig*
    GetStoreProduct(const std::string& productId) const override;
    void ResolvePendingTransactions() override;
    void RestorePurchases() override;

    // The store's answers, on the main thread.
    void OnInitialized(const std::vector<mox::platform::store::StoreProduct>& products);
    void OnInitializeFailed(mox::platform::store::InitializationFailureReason reason);
    ProcessingResult ProcessPurchase(const mox::platform::store::StoreTransaction& transaction);
    void OnPurchaseFailed(const std::string& storeId, mox::platform::store::PurchaseFailureReason reason);
    void OnPurchaseConfirmed(const std::string& transactionId);

    /// Granted purchases whose confirmation waits for the save file.
    [[nodiscard]] std::size_t AwaitingConfirmation() const { return _awaiting.size(); }

private:
    struct AwaitingSave {
        std::string StoreId;
        std::string TransactionId;
        /// Confirmed by the first device write of a later generation.
        std::uint64_t Generation = 0;
    };
    class Listener;

    static std::string StoreIdOf(std::string_view productId);
    [[nodiscard]] std::optional<StoreProductInfo> GetProductInfo(const std::string& productId) const;
    void OnSaved(const Game::Services::PlayerData::Events::PlayerDataSaved& saved);
    void Confirm(const std::string& storeId, const std::string& transactionId);
    ::IAPData* Bookkeeping() const;

    mox::platform::store::IStoreSdk& _store;
    Game::Outside::Purchase::IPurchaseView& _view;
    Game::Services::PlayerData::PlayerDataStore& _dataStore;
    Game::Services::PlayerData::PlayerDataService& _saves;
    Game::Services::GameConfigService& _config;
    Runtime::FrameLoop& _loop;
    Runtime::IPublisher<PurchaseExecutedSignal>& _purchasePublisher;
    Runtime::IPublisher<InAppsInitializedSignal>& _initializedPublisher;
    Runtime::Subscription _savedSubscription;

    IAPInventoryInitialization _inventoryStatus = IAPInventoryInitialization::None;
    IAPBillingInitialization _billingStatus = IAPBillingInitialization::None;
    std::vector<AwaitingSave> _awaiting;
    /// Read by the store-side listener: answers that arrive after this controller is gone are dropped.
    std::shared_ptr<StoreInAppController*> _alive;
};

} // namespace mox::core::commerce
