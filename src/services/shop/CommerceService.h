#pragma once
/// The shop's catalogue and its purchases. The offers are the rows of the shop table, each named
/// by a CommerceTarget; an offer with a store product id (Sku) is sold through the store, any
/// other is paid from the wallet with its in-game Price. The service answers what an offer costs
/// and gives, and starts a purchase: a soft-currency offer is paid at once (the caller then
/// deposits what it gives), a store offer is handed to the purchase flow, which grants it once the
/// store reports success.
///
/// Keeps no state; the catalogue is the loaded configuration. Main thread only.
#include <string>
#include <vector>

#include "config/MetaGameRecords.h"
#include "services/config/GameConfigService.h"
#include "services/store/StoreCommerce.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "values/Commerce.h"
#include "values/Currency.h"

namespace Game::Services {

using Game::Commerce::CommerceTarget;
using Game::Commerce::ProductType;
using Game::Configs::Shop::ShopCommerceConfig;

/// What is bought and why the balances change.
struct CommerceActionContext {
    CommerceTarget Target;
    CurrencyOperationContext Context;
};

class CommerceService final {
public:
    /// Shown for a store offer whose price the store has not given.
    static constexpr std::string_view NoPrice = "-";

    CommerceService(PlayerCurrencyService& wallet, mox::core::commerce::IShopData& shopData,
                    GameConfigService& config, mox::core::commerce::IInAppController& controller);

    /// The offer exists and is sold through the store.
    [[nodiscard]] bool IsIapType(const CommerceTarget& target) const;
    /// The store product id of a store offer.
    bool GetIapProductID(const CommerceTarget& target, std::string& productId) const;
    /// The in-game price of a soft-currency offer; false and the empty currency for a store offer
    /// or a missing row.
    bool GetCost(const CommerceTarget& target, PlayerCurrency& price) const;
    /// A store offer's price text from the store ("-" while it has none) and true; false with the
    /// empty text for a soft-currency offer or a missing row.
    bool GetLocalizedCost(const CommerceTarget& target, std::string& localizedCost) const;
    bool GetShopDataConfig(const CommerceTarget& target, ShopCommerceConfig& config) const;
    /// Appends what the offer gives, in order.
    bool GetPurchaseItems(const CommerceTarget& target, std::vector<PlayerCurrency>& items) const;
    /// Appends, in catalogue order, every offer of the group (when `buffer` is given); true when
    /// there is at least one.
    bool GetShopTargets(ProductType type, std::vector<CommerceTarget>* buffer) const;

    /// Starts the purchase. A store offer goes to the purchase flow and answers true (the result
    /// comes later). A soft-currency offer is paid when the wallet covers its price and answers
    /// true; its products are not granted here. Otherwise false, and nothing changes.
    bool TryPurchase(const CommerceActionContext& action,
                     mox::core::commerce::IapSourceReasonPtr sourceReason);

private:
    [[nodiscard]] const ShopCommerceConfig* Find(const CommerceTarget& target) const;

    PlayerCurrencyService& _wallet;
    mox::core::commerce::IShopData& _shopData;
    GameConfigService& _config;
    mox::core::commerce::IInAppController& _controller;
};

} // namespace Game::Services
