/*
 * Builds the sandbox store's settings from a small price table. The data folder and the key go in
 * first, then one listing entry for each row, and the environment is read at the end.
 */
#include "app/StoreSettings.h"

#include "config/MetaGameRecords.h"

namespace Game::App {

namespace {

/// The application's key at the store, a build setting (see src/CMakeLists.txt).
constexpr std::string_view SandboxAppKey = VARNOX_STORE_APP_KEY;

struct ListedPrice {
    std::string_view ProductId;
    std::string_view Price;
};

/// What the store's listing would hold, in US dollars.
constexpr ListedPrice Prices[] = {
    {"gems_small", "0.99"},      {"gems_medium", "4.99"},     {"gems_large", "9.99"},
    {"tickets_regular", "4.99"}, {"tickets_special", "9.99"},
};

} // namespace

mox::platform::store::SandboxSettings StoreSandboxSettings(const std::filesystem::path& dataFolder) {
    mox::platform::store::SandboxSettings settings{.DataFolder = dataFolder,
                                                   .AppKey = std::string(SandboxAppKey)};
    // One row gives both forms of the price: "0.99" is parsed to a decimal and also shown as
    // "$0.99". The store id is the shop's prefix followed by the product id.
    for (const ListedPrice& listed : Prices)
        settings.Listing.push_back(
            {.StoreId = std::string(Game::Configs::Shop::ShopProductConfig::StoreIdPrefix) +
                        std::string(listed.ProductId),
             .IsoCurrencyCode = "USD",
             .Price = mox::core::Decimal::Parse(listed.Price),
             .LocalizedPriceString = "$" + std::string(listed.Price)});
    // Read last, so the environment is applied on top of the finished listing.
    settings.ReadEnvironment();
    return settings;
}

} // namespace Game::App
