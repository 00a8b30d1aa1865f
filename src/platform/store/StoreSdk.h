#pragma once
/// The platform's in-app store, as the game uses it: consumable products sold by their store ids,
/// their localized prices, purchases that stay pending at the store until the game confirms them,
/// and a restore that reports every unconfirmed purchase again.
///
/// A store answers on a thread of its own: every IStoreListener call may come from any thread, and
/// the listener must carry the answer to the main thread itself. A purchase the store reports is
/// kept by the store, and reported again at the next start, until ConfirmPendingPurchase names its
/// transaction; so a purchase whose grant never reached the player's save is never lost.
#include "core/Decimal.h"
#include "core/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mox::platform::store {

/// What the store tells of one product.
struct StoreProductMetadata {
    bool AvailableToPurchase = false;
    std::string IsoCurrencyCode;
    /// The price as the player should see it, currency sign and all ("$0.99").
    std::string LocalizedPriceString;
    mox::core::Decimal LocalizedPrice;
};

struct StoreProduct {
    std::string StoreId;
    StoreProductMetadata Metadata;
};

/// One purchase the store holds for the game.
struct StoreTransaction {
    std::string StoreId;
    std::string TransactionId;
    /// The receipt as JSON: {"Store": ..., "TransactionID": ..., "Payload": <the purchase's payload>}.
    std::string Receipt;
};

enum class InitializationFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};

} // namespace mox::platform::store

template <>
inline constexpr auto mox::core::EnumMembers<mox::platform::store::InitializationFailureReason> = [] {
    using enum mox::platform::store::InitializationFailureReason;
    return std::array{EnumMember{PurchasingUnavailable, "PurchasingUnavailable"},
                      EnumMember{NoProductsAvailable, "NoProductsAvailable"},
                      EnumMember{AppNotKnown, "AppNotKnown"}};
}();

template <>
inline constexpr auto mox::core::EnumMembers<mox::platform::store::PurchaseFailureReason> = [] {
    using enum mox::platform::store::PurchaseFailureReason;
    return std::array{EnumMember{PurchasingUnavailable, "PurchasingUnavailable"},
                      EnumMember{ExistingPurchasePending, "ExistingPurchasePending"},
                      EnumMember{ProductUnavailable, "ProductUnavailable"},
                      EnumMember{SignatureInvalid, "SignatureInvalid"},
                      EnumMember{UserCancelled, "UserCancelled"},
                      EnumMember{PaymentDeclined, "PaymentDeclined"},
                      EnumMember{DuplicateTransaction, "DuplicateTransaction"},
                      EnumMember{Unknown, "Unknown"}};
}();

namespace mox::platform::store {

/// The names the store gives its reasons ("UserCancelled", ...).
template <class Reason>
    requires mox::core::NamedEnum<Reason>
std::string_view NameOf(Reason reason) {
    return mox::core::EnumName(reason).value_or("Unknown");
}

/// Hears the store. Any thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    /// The store is ready; `products` are the requested ones the store knows.
    virtual void OnInitialized(std::vector<StoreProduct> products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    /// A purchase to grant: new, or unconfirmed from before. It stays pending until confirmed.
    virtual void OnPurchaseReported(StoreTransaction transaction) = 0;
    virtual void OnPurchaseFailed(std::string storeId, PurchaseFailureReason reason) = 0;
    /// The store has forgotten a confirmed purchase: it will not be reported again.
    virtual void OnPurchaseConfirmed(std::string transactionId) = 0;
};

class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;
    /// Starts the store for these store ids. The listener hears the answer, then every unconfirmed
    /// purchase, then each later result, until Detach. A second Initialize replaces the listener.
    virtual void Initialize(std::vector<std::string> storeIds, std::shared_ptr<IStoreListener> listener) = 0;
    /// Stops calling the listener (the game's scene is going away).
    virtual void Detach() = 0;
    /// Buys one consumable; `payload` travels in the purchase's receipt.
    virtual void InitiatePurchase(std::string storeId, std::string payload) = 0;
    /// The game has the purchase in its save: the store may forget it.
    virtual void ConfirmPendingPurchase(std::string storeId, std::string transactionId) = 0;
    /// Reports every unconfirmed purchase again.
    virtual void RestoreTransactions() = 0;
};

} // namespace mox::platform::store
