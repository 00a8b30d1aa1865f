/*
 * Builds catalogue rows, puts them into the configuration tables and sets a CommerceService over
 * that configuration, the wallet of the base fixture and one FakeStore. A test hands its rows to
 * the CommerceTest constructor, then sets the gems and the store's answers before it calls the
 * service. Results are read from two sides: the wallet's counts for soft purchases and the store's
 * list of product ids for store purchases. The fake store fills both store roles the service asks
 * for, so its price texts and its purchase answers sit in one object.
 */
#pragma once
/// A catalogue for shop tests and a store that answers as the test says: its price texts, whether
/// it is ready, and the purchases the shop asked it for.
#include "services/ServicesTesting.h"
#include "services/shop/CommerceService.h"
#include "services/store/StoreCommerce.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Services::Testing::Shop {

using Game::Commerce::CommerceTarget;
using Game::Commerce::ProductType;
using Game::Configs::Shop::ShopCommerceConfig;
namespace Commerce = mox::core::commerce;

// Takes no product id and demands a price, the reverse of Store, so the choice of helper settles
// which way the offer is sold.
inline ShopCommerceConfig Soft(CommerceTarget target, PlayerCurrency price,
                               std::vector<PlayerCurrency> product, std::string title = "offer") {
    return {.Target = target,
            .Title = std::move(title),
            .Sku = "",
            .Price = price,
            .Product = std::move(product)};
}
// The sku becomes the product id: GetIapProductID hands it back, Prices is looked up by it and
// Purchases records it. The price may be left out; passing one builds a row that has both.
inline ShopCommerceConfig Store(CommerceTarget target, std::string sku, std::vector<PlayerCurrency> product,
                                PlayerCurrency price = {}) {
    return {.Target = target,
            .Title = "pack",
            .Sku = std::move(sku),
            .Price = price,
            .Product = std::move(product)};
}

// Only the two statuses, the price lookup and OnPurchase can be steered. The other members answer
// with nothing or a refusal, so a test that depends on them needs more than this fake.
class FakeStore final : public Commerce::IInAppController, public Commerce::IShopData {
public:
    /// Price texts by product id; a product without one answers false.
    std::map<std::string, std::string> Prices;
    // Product ids in the order they were asked for, repeats included.
    std::vector<std::string> Purchases;
    // Given to every OnPurchase until the test changes it.
    Commerce::PurchaseStart Answer = Commerce::PurchaseStart::Started;
    Commerce::IAPInventoryInitialization Inventory = Commerce::IAPInventoryInitialization::None;
    Commerce::IAPBillingInitialization Billing = Commerce::IAPBillingInitialization::None;

    /// The store answers the game's start: ready, with every price known from now on.
    void BecomeReady() {
        // Both statuses move together, so a test never sees a store that is half ready. Price
        // texts still come from Prices alone.
        Inventory = Commerce::IAPInventoryInitialization::Success;
        Billing = Commerce::IAPBillingInitialization::Success;
    }

    [[nodiscard]] Commerce::IAPInventoryInitialization InventoryStatus() const override { return Inventory; }
    [[nodiscard]] Commerce::IAPBillingInitialization BillingStatus() const override { return Billing; }
    [[nodiscard]] std::span<const Game::Configs::Shop::ShopProductConfig> Products() const override {
        return {};
    }
    bool PurchaseConsumable(const std::string&, const Commerce::IapSourceReason*) override { return false; }
    bool CanPurchaseConsumable(const std::string&, Commerce::IAPStartError&) const override { return false; }
    bool GetLocalizedPrice(const std::string& productId, std::string& priceString) const override {
        const auto found = Prices.find(productId);
        // An unknown id leaves priceString untouched. An id with an empty text answers true, which
        // is a different case for the caller.
        if (found == Prices.end()) return false;
        priceString = found->second;
        return true;
    }
    [[nodiscard]] const Game::Configs::Shop::ShopProductConfig*
    GetStoreProduct(const std::string&) const override {
        return nullptr;
    }
    void ResolvePendingTransactions() override {}
    void RestorePurchases() override {}

    Commerce::PurchaseStart OnPurchase(const std::string& productId, Commerce::IapSourceReasonPtr) override {
        // Recorded before the answer is given, so a refused purchase leaves its trace too.
        Purchases.push_back(productId);
        return Answer;
    }
    [[nodiscard]] bool IsPurchaseInProgress() const override { return false; }
};

/// A brand-new player, a wallet and the catalogue over a fake store.
class CommerceTest : public ServiceTest {
protected:
    explicit CommerceTest(std::vector<ShopCommerceConfig> rows)
        : config(Tables().Set<Game::Config::ShopCommerceConfigTable>(std::move(rows)).Build()) {
        // Members are built before this body runs, so commerce already exists when the
        // configuration is initialized. Look nothing up in the service before this constructor has
        // finished.
        config.Initialize();
    }

    // Writes the player's record directly instead of depositing through the wallet, so preparing a
    // balance adds no entry to the recorded currency changes that tests count.
    void SetGems(std::int64_t gems) { Player().Currencies->Gems = gems; }
    [[nodiscard]] std::int64_t Count(CurrencyType type) const { return wallet.GetCount(type); }

    FakeStore shopStore;
    GameConfigService config;
    // Must stay below shopStore and config, since members are built in the order of declaration.
    // The store is passed twice, once for each interface it implements.
    CommerceService commerce{wallet, shopStore, config, shopStore};
};

} // namespace Game::Services::Testing::Shop
