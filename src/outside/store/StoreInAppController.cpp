/*
 * Connects the game to the platform store: it loads product prices, starts purchases, and confirms
 * a purchase to the store once its grant is in the local save. Store callbacks arrive through
 * Listener, which posts them to the main thread. ProcessPurchase publishes the result, checks that
 * the grant was noted, puts the transaction in _awaiting and asks for a save; OnSaved confirms it,
 * and OnPurchaseConfirmed removes the note. The notes in the player's IAPData last across runs,
 * while _awaiting covers this run, and together they decide whether a transaction is granted,
 * confirmed or left waiting.
 */
#include "outside/store/StoreInAppController.h"

#include "core/extensions/RandomExtensions.h"
#include "outside/store/GrantedTransactions.h"
#include "runtime/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace mox::core::commerce {

namespace Store = mox::platform::store;
namespace Events = Game::Services::PlayerData::Events;
using Game::Configs::Shop::ShopProductConfig;
using Game::Outside::Store::IsTransactionGranted;
using Game::Outside::Store::RemoveGrantedTransaction;
using Runtime::Log;

namespace {

/// The payload of a store receipt ({"Store", "TransactionID", "Payload"}); the raw text when the
/// receipt is not such an object.
std::string ReceiptPayload(const std::string& receipt) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object
    // either, so it comes back unchanged. {"Payload":"abc"} yields abc, while a Payload that is
    // itself an object leaves the whole receipt.
    const auto json = nlohmann::json::parse(receipt, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return receipt;
    const auto payload = json.find("Payload");
    if (payload == json.end() || !payload->is_string()) return receipt;
    return payload->get<std::string>();
}

} // namespace

/// The store's side: runs on the store's thread and only posts to the main thread.
class StoreInAppController::Listener final : public Store::IStoreListener {
public:
    Listener(Runtime::FrameLoop& loop, std::weak_ptr<StoreInAppController*> controller)
        : _loop(loop), _controller(std::move(controller)) {}

    void OnInitialized(std::vector<Store::StoreProduct> products) override {
        Post([products = std::move(products)](StoreInAppController& c) { c.OnInitialized(products); });
    }
    void OnInitializeFailed(Store::InitializationFailureReason reason) override {
        Post([reason](StoreInAppController& c) { c.OnInitializeFailed(reason); });
    }
    void OnPurchaseReported(Store::StoreTransaction transaction) override {
        Post([transaction = std::move(transaction)](StoreInAppController& c) {
            c.ProcessPurchase(transaction);
        });
    }
    void OnPurchaseFailed(std::string storeId, Store::PurchaseFailureReason reason) override {
        Post([storeId = std::move(storeId), reason](StoreInAppController& c) {
            c.OnPurchaseFailed(storeId, reason);
        });
    }
    void OnPurchaseConfirmed(std::string transactionId) override {
        Post([transactionId = std::move(transactionId)](StoreInAppController& c) {
            c.OnPurchaseConfirmed(transactionId);
        });
    }

private:
    template <class F>
    void Post(F work) {
        // The weak pointer is locked when the work runs rather than when it is posted, because the
        // controller can go in between. Arguments are moved in by value, as the store's thread
        // goes on without waiting.
        _loop.Post([controller = _controller, work = std::move(work)] {
            // The scene may have gone while the answer was on its way.
            if (const auto alive = controller.lock()) work(**alive);
        });
    }

    Runtime::FrameLoop& _loop;
    std::weak_ptr<StoreInAppController*> _controller;
};

StoreInAppController::StoreInAppController(Store::IStoreSdk& store,
                                           Game::Outside::Purchase::IPurchaseView& view,
                                           Game::Services::PlayerData::PlayerDataStore& dataStore,
                                           Game::Services::PlayerData::PlayerDataService& saves,
                                           Game::Services::GameConfigService& config,
                                           Runtime::FrameLoop& loop,
                                           Runtime::IPublisher<PurchaseExecutedSignal>& purchasePublisher,
                                           Runtime::IPublisher<InAppsInitializedSignal>& initializedPublisher,
                                           Runtime::ISubscriber<Events::PlayerDataSaved>& savedSubscriber)
    : _store(store),
      _view(view),
      _dataStore(dataStore),
      _saves(saves),
      _config(config),
      _loop(loop),
      _purchasePublisher(purchasePublisher),
      _initializedPublisher(initializedPublisher),
      _savedSubscription(
          savedSubscriber.Subscribe([this](const Events::PlayerDataSaved& saved) { OnSaved(saved); })),
      _alive(std::make_shared<StoreInAppController*>(this)) {}

StoreInAppController::~StoreInAppController() {
    // _alive goes first, so work that is already posted finds nothing to call; Detach then ends
    // the link to the store.
    _alive.reset();
    _store.Detach();
}

std::string StoreInAppController::StoreIdOf(std::string_view productId) {
    return std::string(ShopProductConfig::StoreIdPrefix) + std::string(productId);
}

std::span<const ShopProductConfig> StoreInAppController::Products() const {
    return _config.Database().Get<Game::Config::ShopProductConfigTable>().Rows();
}

void StoreInAppController::Initialize() {
    std::vector<std::string> storeIds;
    for (const ShopProductConfig& row : Products())
        storeIds.push_back(StoreIdOf(row.ProductId));
    // The listener gets _alive as a weak pointer, so a store that still holds the listener cannot
    // reach the controller after its destructor.
    _store.Initialize(std::move(storeIds), std::make_shared<Listener>(_loop, _alive));
}

bool StoreInAppController::PurchaseConsumable(const std::string& productId, const IapSourceReason* payload) {
    Log::Message("IAP_DEBUG :: start :: " + productId);
    if (_inventoryStatus != IAPInventoryInitialization::Success ||
        _billingStatus != IAPBillingInitialization::Success) {
        Log::Message("IAP_DEBUG, end :: cannot purchase consumable");
        return false;
    }
    // The reason travels as the purchase payload, and ProcessPurchase reads it back from the
    // receipt. Returning true means merely that the request went out; how it ended comes through
    // the listener.
    _store.InitiatePurchase(StoreIdOf(productId), ToPayloadJson(payload));
    return true;
}

bool StoreInAppController::CanPurchaseConsumable(const std::string& /*productId*/,
                                                 IAPStartError& error) const {
    // Billing is looked at first, so when both have failed the caller is told BillingFailure. The
    // product id plays no part: an unknown id passes here.
    if (_billingStatus != IAPBillingInitialization::Success) {
        error = IAPStartError::BillingFailure;
        return false;
    }
    if (_inventoryStatus != IAPInventoryInitialization::Success) {
        error = IAPStartError::InventoryFailure;
        return false;
    }
    error = IAPStartError::None;
    return true;
}

bool StoreInAppController::GetLocalizedPrice(const std::string& productId, std::string& priceString) const {
    const ShopProductConfig* row = GetStoreProduct(productId);
    // Succeeds with "-" for a product the store does not sell now; false is for an unknown product
    // or one without a price text yet.
    if (!row || !row->LocalizedPriceString) return false;
    priceString = *row->LocalizedPriceString;
    return true;
}

const ShopProductConfig* StoreInAppController::GetStoreProduct(const std::string& productId) const {
    const auto rows = Products();
    // The rows are searched in order, so the first match wins. The pointer leads into the config
    // rows and is not owned by the caller.
    const auto found = std::ranges::find(rows, productId, &ShopProductConfig::ProductId);
    return found == rows.end() ? nullptr : &*found;
}

void StoreInAppController::ResolvePendingTransactions() {
    // Purchases are never held back on this side beyond the save of their grant, which confirms
    // them by itself: there is nothing to resolve.
    Log::Message("IAP_DEBUG, resolve pending :: start");
    Log::Message("PURCHASE_RESOLVING_PENDING :: " + fmt::format("count = {0} ", 0));
}

void StoreInAppController::RestorePurchases() { _store.RestoreTransactions(); }

void StoreInAppController::OnInitialized(const std::vector<Store::StoreProduct>& products) {
    for (const Store::StoreProduct& product : products) {
        // Store products without a matching row are skipped. The rows are written through a const
        // pointer, so the config rows themselves are where the store's prices are kept and read
        // from later.
        const ShopProductConfig* row =
            GetStoreProduct(mox::core::extensions::TrySmallProductId(product.StoreId));
        if (!row) continue;
        if (product.Metadata.AvailableToPurchase) {
            row->IsoCurrencyCode = product.Metadata.IsoCurrencyCode;
            row->LocalizedPriceString = product.Metadata.LocalizedPriceString;
            row->Price = product.Metadata.LocalizedPrice;
        } else {
            // The price and currency code keep what they held before.
            row->LocalizedPriceString = "-";
        }
    }
    // Both statuses are set before the signal, so a listener may start a purchase from its
    // handler.
    _inventoryStatus = IAPInventoryInitialization::Success;
    _billingStatus = IAPBillingInitialization::Success;
    _initializedPublisher.Publish(InAppsInitializedSignal::Success());

    // Grants that a loaded save already holds may still wait for their confirmation (the game
    // stopped in between), or the store may have it but the note's removal was never saved:
    // confirming again settles both, and the store's answer removes the note.
    for (const auto& [productId, transactionId] : Game::Outside::Store::GrantedTransactions(Bookkeeping())) {
        // One noted in this run but not yet saved must wait for OnSaved: confirming it now and
        // then crashing would lose the grant.
        const bool thisRun = std::ranges::any_of(
            _awaiting, [&](const AwaitingSave& entry) { return entry.TransactionId == transactionId; });
        if (!thisRun) Confirm(StoreIdOf(productId), transactionId);
    }

    // Taken after the rows got their prices, so the stored list holds the store's answer. It
    // replaces the old list whole.
    if (::IAPData* data = Bookkeeping()) {
        std::vector<::StoreProduct> history;
        for (const ShopProductConfig& row : Products())
            history.emplace_back(::StoreProduct{.ProductId = row.ProductId,
                                                .ProductName = row.ProductName,
                                                .LocalizedPriceString = row.LocalizedPriceString,
                                                .Price = row.Price.value_or(mox::core::Decimal{}),
                                                .IsoCurrencyCode = row.IsoCurrencyCode});
        data->Products = std::move(history);
    }
}

void StoreInAppController::OnInitializeFailed(Store::InitializationFailureReason reason) {
    // Both are marked failed, so later purchases are refused until a successful OnInitialized sets
    // them again.
    _inventoryStatus = IAPInventoryInitialization::Failure;
    _billingStatus = IAPBillingInitialization::Failure;
    Log::Error(fmt::format("IAP_ERROR :: {0}", Store::NameOf(reason)));
    _initializedPublisher.Publish(InAppsInitializedSignal::Failure(std::string(Store::NameOf(reason))));
}

std::optional<StoreProductInfo> StoreInAppController::GetProductInfo(const std::string& productId) const {
    const ShopProductConfig* row = GetStoreProduct(productId);
    if (!row) return std::nullopt;
    return StoreProductInfo{.Provider = IapProvider::Editor,
                            .Type = IapType::Purchase,
                            .ProductID = productId,
                            .Name = row->ProductName.value_or("")};
}

// Works the same for a purchase just made and one the store reports again. The return value is
// Pending on every path, because confirming is a separate step through Confirm.
StoreInAppController::ProcessingResult
StoreInAppController::ProcessPurchase(const Store::StoreTransaction& transaction) {
    const std::string& transactionId = transaction.TransactionId;
    Log::Message("IAP_DEBUG, process :: transactionId :: " + transactionId);
    const std::string productId = mox::core::extensions::TrySmallProductId(transaction.StoreId);

    // Granted before and saved with that grant: the confirmation is all that is missing. One
    // granted in this run and still on its way to the file is confirmed by that write.
    if (IsTransactionGranted(Bookkeeping(), transactionId)) {
        const bool waiting = std::ranges::any_of(
            _awaiting, [&](const AwaitingSave& entry) { return entry.TransactionId == transactionId; });
        Log::Message("IAP_DEBUG, process :: already granted :: transactionId :: " + transactionId);
        if (!waiting) Confirm(transaction.StoreId, transactionId);
        return ProcessingResult::Pending;
    }

    const std::optional<StoreProductInfo> info = GetProductInfo(productId);
    // The purchase is neither granted nor confirmed, so it stays with the store.
    if (!info) {
        Log::Message("IAP_DEBUG, process :: invalid :: transactionId :: " + transactionId);
        return ProcessingResult::Pending;
    }
    // No null check is needed: GetProductInfo returned a value, which it does only when this same
    // lookup finds the row.
    const ShopProductConfig& row = *GetStoreProduct(productId);
    std::string receipt = ReceiptPayload(transaction.Receipt);
    // The purchase carries the reason it was started with as its payload, so one that the store
    // reports in a later run still names where it was bought; a receipt without one says "none".
    IapSourceReasonPtr reason = FromPayloadJson(receipt);
    if (!reason) reason = IapSourceReason::None();
    // The receipt is moved away here, so the reason had to be read from it before.
    const StorePurchase purchase{.ProductInfo = *info,
                                 .TransactionDetails = {.TransactionID = transactionId,
                                                        .TransactorID = "empty",
                                                        .Receipt = std::move(receipt),
                                                        .ReceiptSignature = "none"},
                                 .Price = {.IsoCurrencyCode = row.IsoCurrencyCode.value_or(""),
                                           .Price = row.Price.value_or(mox::core::Decimal{})}};

    // The purchase flow grants during this publish, and notes the transaction with the grant.
    _purchasePublisher.Publish(PurchaseExecutedSignal::Success(purchase, std::move(reason), transactionId));

    // The note is the proof of a grant, as the publish gives no result that is used here. A
    // missing bookkeeping record also counts as not granted.
    if (!IsTransactionGranted(Bookkeeping(), transactionId)) {
        // Nothing was granted (the offer is gone from the catalogue and nothing was recorded when
        // it was bought): the store keeps the purchase until a grant is possible.
        Log::Error("IAP_ERROR :: nothing granted for " + productId + " :: transactionId :: " + transactionId +
                   " :: left pending at the store");
        return ProcessingResult::Pending;
    }
    // The generation is read and the entry queued before Save, so that the save about to be made
    // counts as newer and its event finds the entry.
    _awaiting.push_back({transaction.StoreId, transactionId, _saves.EncodedGeneration()});
    _saves.Save();
    return ProcessingResult::Pending;
}

void StoreInAppController::OnSaved(const Events::PlayerDataSaved& saved) {
    // A save to another destination does not show that the grant is in the local file.
    if (saved.Destination != Game::Services::PlayerData::PlayerDataSaveDestination::Local) return;
    std::vector<AwaitingSave> confirmable;
    std::erase_if(_awaiting, [&](const AwaitingSave& entry) {
        // An entry queued at generation 7 stays for a save of generation 7, which was encoded
        // before the grant, and goes with 8.
        if (saved.Generation <= entry.Generation) return false;
        confirmable.push_back(entry);
        return true;
    });
    // Confirmed after the erase is finished, so _awaiting is not being changed while the store is
    // called.
    for (const AwaitingSave& entry : confirmable)
        Confirm(entry.StoreId, entry.TransactionId);
}

void StoreInAppController::Confirm(const std::string& storeId, const std::string& transactionId) {
    Log::Message("IAP_DEBUG, confirm :: transactionId :: " + transactionId);
    _store.ConfirmPendingPurchase(storeId, transactionId);
}

void StoreInAppController::OnPurchaseConfirmed(const std::string& transactionId) {
    // The note leaves the record in memory; no save is asked for here. A confirmation without a
    // note, or without a record, changes nothing.
    RemoveGrantedTransaction(Bookkeeping(), transactionId);
}

void StoreInAppController::OnPurchaseFailed(const std::string& storeId, Store::PurchaseFailureReason reason) {
    Log::Message(fmt::format("IAP_DEBUG, failed :: reason :: {0}", Store::NameOf(reason)));
    const std::string productId = mox::core::extensions::TrySmallProductId(storeId);
    // Also for a product without a row, so that the purchase flow hears the end of its purchase.
    StoreProductInfo info = GetProductInfo(productId).value_or(StoreProductInfo{
        .Provider = IapProvider::Editor, .Type = IapType::None, .ProductID = productId, .Name = {}});
    _purchasePublisher.Publish(
        PurchaseExecutedSignal::StoreFailure(std::move(info), std::string(Store::NameOf(reason))));
    // Lowered here as well, so freeing the input does not depend on a subscriber handling the
    // failure.
    _view.BlockInput(false);
}

::IAPData* StoreInAppController::Bookkeeping() const {
    // Looked up on each call, because the record can be absent. The helpers in GrantedTransactions
    // accept the null, so before a record is loaded nothing counts as granted and nothing is
    // confirmed from the notes.
    const auto& record = _dataStore.PlayerData();
    if (!record || !record->IapData) return nullptr;
    return &*record->IapData;
}

} // namespace mox::core::commerce
