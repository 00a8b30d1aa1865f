#pragma once
/// What the game below the store layer knows of real-money purchases: the records a store
/// purchase is described by, the two messages the store layer publishes, and the two interfaces
/// through which the shop's catalogue reaches the store (IInAppController) and starts a purchase
/// (IShopData). The store layer (outside/store, outside/purchase) implements both; a service
/// that sells store offers depends on these interfaces only.
#include "config/MetaGameRecords.h"
#include "core/Decimal.h"
#include "core/Fields.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// ---- A store purchase as the store describes it --------------------------------------------------

enum class IapProvider : std::int32_t {
    Editor = 0,
    Google = 1,
    Apple = 2
};

enum class IapType : std::int32_t {
    None = 0,
    Purchase = 1,
    Subscription = 2
};

struct StoreProductInfo {
    IapProvider Provider = IapProvider::Editor;
    IapType Type = IapType::None;
    /// The short product id: a ShopProductConfig::ProductId, without the store prefix.
    std::string ProductID;
    std::string Name;

    /// "GOOGLE", "APPLE", or "VALVE" for any other provider.
    [[nodiscard]] std::string_view GetStore() const {
        switch (Provider) {
        case IapProvider::Google:
            return "GOOGLE";
        case IapProvider::Apple:
            return "APPLE";
        default:
            return "VALVE";
        }
    }
    bool operator==(const StoreProductInfo&) const = default;
};

struct StoreTransactionDetails {
    std::string TransactionID;
    std::string TransactorID;
    std::string Receipt;
    std::string ReceiptSignature;
    bool operator==(const StoreTransactionDetails&) const = default;
};

struct StorePrice {
    std::string IsoCurrencyCode;
    mox::core::Decimal Price;
    bool operator==(const StorePrice&) const = default;
};

struct StorePurchase {
    StoreProductInfo ProductInfo;
    StoreTransactionDetails TransactionDetails;
    StorePrice Price;
    bool operator==(const StorePurchase&) const = default;
};

namespace mox::core::commerce {

enum class IAPInventoryInitialization : std::int32_t {
    None = 0,
    Success = 1,
    Failure = 2
};

enum class IAPBillingInitialization : std::int32_t {
    None = 0,
    Success = 1,
    Failure = 2
};

enum class IAPStartError : std::int32_t {
    None = 0,
    BillingFailure = 1,
    InventoryFailure = 2
};

/// Where a purchase was started ("shop_gems", "out_of_coins", ...). It travels to the store as the
/// purchase's payload, {"Source": ...}, and comes back in the telemetry of the grant. Shared by
/// reference; null means "no reason given".
struct IapSourceReason {
    std::string Source;

    static std::shared_ptr<const IapSourceReason> None() {
        return std::make_shared<const IapSourceReason>(IapSourceReason{"none"});
    }
    static std::shared_ptr<const IapSourceReason> From(std::string source) {
        return std::make_shared<const IapSourceReason>(IapSourceReason{std::move(source)});
    }
};
using IapSourceReasonPtr = std::shared_ptr<const IapSourceReason>;

/// The payload text of a reason: {"Source":"..."}; the empty text for null.
std::string ToPayloadJson(const IapSourceReason* reason);
/// The reason in a payload text; null when the text is not such an object.
IapSourceReasonPtr FromPayloadJson(std::string_view payload);

/// The game's one contact with the platform's store.
class IInAppController {
public:
    virtual ~IInAppController() = default;

    [[nodiscard]] virtual IAPInventoryInitialization InventoryStatus() const = 0;
    [[nodiscard]] virtual IAPBillingInitialization BillingStatus() const = 0;
    /// The store product rows, in table order; their price fields are filled once the store is ready.
    [[nodiscard]] virtual std::span<const Game::Configs::Shop::ShopProductConfig> Products() const = 0;

    /// Asks the store to buy the product by its short id. False, and nothing asked, until the
    /// store is ready. The result arrives later as a PurchaseExecutedSignal.
    virtual bool PurchaseConsumable(const std::string& productId, const IapSourceReason* payload) = 0;
    /// Whether a purchase can start now; `error` tells why not.
    virtual bool CanPurchaseConsumable(const std::string& productId, IAPStartError& error) const = 0;
    /// The store's price text of the product ("$1.99", "-" when the store does not sell it now).
    /// False when the product has no row or the store has not answered yet.
    virtual bool GetLocalizedPrice(const std::string& productId, std::string& priceString) const = 0;
    /// The product's row; null when there is none.
    [[nodiscard]] virtual const Game::Configs::Shop::ShopProductConfig*
    GetStoreProduct(const std::string& productId) const = 0;
    /// Settles purchases the store still reports as unconfirmed; called by nobody at present.
    virtual void ResolvePendingTransactions() = 0;
    /// Asks the store to report again every purchase it knows of (the settings' restore button).
    virtual void RestorePurchases() = 0;
};

/// How a purchase request ended at its start.
enum class PurchaseStart : std::int32_t {
    /// The store was asked; the result arrives as a PurchaseExecutedSignal, and a success is
    /// granted (wallet deposit, sound, success popup) without the caller doing anything.
    Started = 0,
    /// The store has not answered yet or failed to start: nothing was asked.
    StoreNotReady = 1,
    /// Another purchase is running: this request was dropped.
    AlreadyRunning = 2
};

/// The purchase flow as the shop's catalogue sees it (implemented by ShopData).
class IShopData {
public:
    virtual ~IShopData() = default;
    /// Buys a store product by its short id (a ShopCommerceConfig::Sku). At most one purchase
    /// runs at a time; the input stays blocked until its result has been handled.
    virtual PurchaseStart OnPurchase(const std::string& productId, IapSourceReasonPtr context) = 0;
    /// Whether a purchase is running.
    [[nodiscard]] virtual bool IsPurchaseInProgress() const = 0;
};

} // namespace mox::core::commerce

template <>
inline constexpr auto mox::core::EnumMembers<mox::core::commerce::IAPStartError> = [] {
    using enum mox::core::commerce::IAPStartError;
    return std::array{EnumMember{None, "None"}, EnumMember{BillingFailure, "BillingFailure"},
                      EnumMember{InventoryFailure, "InventoryFailure"}};
}();

// ---- Messages of the store layer (one broker each in the main scene) -----------------------------

/// The store answered the game's start: success, or the store's reason for failing. Published
/// once per scene. Value message.
struct InAppsInitializedSignal {
    bool IsSuccess = false;
    std::string FailureReason;

    static InAppsInitializedSignal Success() { return {true, {}}; }
    static InAppsInitializedSignal Failure(std::string reason) { return {false, std::move(reason)}; }
};

/// The result of one store purchase: a success to grant, or the store's reason for failing
/// (the player cancelled, the payment was declined, ...). Value message.
struct PurchaseExecutedSignal {
    enum class PurchaseError : std::int32_t {
        None = 0,
        FailedToBuy = 1,
        FailedToConsume = 3
    };

    std::string FailureReason;
    PurchaseError Error = PurchaseError::None;
    mox::core::commerce::IapSourceReasonPtr Reason;
    StorePrice Price;
    StoreProductInfo ProductInfo;
    StoreTransactionDetails TransactionDetails;
    std::string TransactionId;

    [[nodiscard]] bool IsSuccess() const { return Error == PurchaseError::None; }

    static PurchaseExecutedSignal Success(const StorePurchase& purchase,
                                          mox::core::commerce::IapSourceReasonPtr reason,
                                          std::string transactionId) {
        PurchaseExecutedSignal signal;
        signal.Reason = std::move(reason);
        signal.Price = purchase.Price;
        signal.ProductInfo = purchase.ProductInfo;
        signal.TransactionDetails = purchase.TransactionDetails;
        signal.TransactionId = std::move(transactionId);
        return signal;
    }
    static PurchaseExecutedSignal StoreFailure(StoreProductInfo productInfo, std::string reason) {
        PurchaseExecutedSignal signal;
        signal.FailureReason = std::move(reason);
        signal.Error = PurchaseError::FailedToBuy;
        signal.ProductInfo = std::move(productInfo);
        return signal;
    }
};
