#pragma once
/// Grants what a completed store purchase gives: deposits the offer's currencies, plays the
/// purchase sound, records the "purchase-complete" telemetry event and shows the purchase-success
/// popup. It also answers what a store product gives, from the shop's catalogue.
///
/// The shop starts a purchase through ShopData (IShopData::OnPurchase, with the product's short
/// id and an IapSourceReason); the result comes back through the store layer and ends here.
/// Main thread only; no state of its own.
#include "outside/purchase/InAppPurchaseService.h"
#include "outside/purchase/PurchaseView.h"
#include "services/audio/AudioHandler.h"
#include "services/config/GameConfigService.h"
#include "services/store/StoreCommerce.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "values/Commerce.h"
#include "values/Currency.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Services::Telemetry {
class Telemetry;
}

namespace Game::Outside::Purchase {

/// Nothing more than the products; kept so that an offer can one day carry extras.
struct PurchaseAdditionalData {};

/// What one completed purchase grants, and the store's account of it.
struct IAPTransactionDetails {
    Game::Currency::PlayerCurrencyCollection Received;
    PurchaseAdditionalData AdditionalData;
    ::StorePurchase StorePurchase;
    mox::core::commerce::IapSourceReasonPtr Reason;
};

class PurchaseHandler final {
public:
    PurchaseHandler(Game::Services::GameConfigService& config, Game::Services::PlayerCurrencyService& wallet,
                    InAppPurchaseService& inApps, Game::Services::Audio::AudioHandler& audio,
                    Game::Services::Telemetry::Telemetry& telemetry,
                    Game::Services::PlayerData::PlayerDataStore& store, IPurchaseView& view);

    /// The product code of a store id: the text after its last "." (the whole id without one).
    static bool GetIapCode(std::string_view productId, std::string& code);
    /// The catalogue offer sold as this store product; CommerceTarget::None() and false when none.
    bool GetIapCommerceTarget(std::string_view productId, Game::Commerce::CommerceTarget& target) const;
    /// Appends what the offer gives; false when it has no catalogue row.
    bool GetPurchaseItems(const Game::Commerce::CommerceTarget& target,
                          std::vector<Game::Currency::PlayerCurrency>& items) const;
    bool GetIapProductsBaseNew(std::string_view productId,
                               std::vector<Game::Currency::PlayerCurrency>& buffer,
                               PurchaseAdditionalData& additional) const;
    /// The same products (offers have no multiplier).
    bool GetIapProductsMultiplied(std::string_view productId,
                                  std::vector<Game::Currency::PlayerCurrency>& buffer,
                                  PurchaseAdditionalData& additional) const;
    /// The products as a new collection; absent when the product is not in the catalogue.
    std::optional<Game::Currency::PlayerCurrencyCollection>
    GetIapProductsMultiplied(std::string_view productId, PurchaseAdditionalData& additional) const;

    /// Grants a completed purchase: deposit, bookkeeping, sound, telemetry, popup, input released.
    void HandlePurchase(const IAPTransactionDetails& details, const std::string& transactionId);

private:
    Game::Services::GameConfigService& _config;
    Game::Services::PlayerCurrencyService& _wallet;
    InAppPurchaseService& _inApps;
    Game::Services::Audio::AudioHandler& _audio;
    Game::Services::Telemetry::Telemetry& _telemetry;
    Game::Services::PlayerData::PlayerDataStore& _store;
    IPurchaseView& _view;
};

} // namespace Game::Outside::Purchase
