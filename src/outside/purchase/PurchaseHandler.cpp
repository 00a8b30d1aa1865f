/*
 * Resolves store product ids to shop offers and grants completed purchases. A lookup cuts the id
 * down to its short code, finds the catalogue row with that code, and uses the row's target to
 * fetch its products. HandlePurchase does not repeat that lookup: it deposits the currencies
 * already held in the transaction details, then updates the purchase bookkeeping, and only then
 * plays the sound, reports telemetry and updates the view.
 */
#include "outside/purchase/PurchaseHandler.h"

#include "online/telemetry/Telemetry.h"
#include "services/wallet/CurrencyItemsConversion.h"

namespace Game::Outside::Purchase {

using Game::Commerce::CommerceTarget;
using Game::Currency::CurrencyOperationContext;
using Game::Currency::PlayerCurrency;
using Game::Currency::PlayerCurrencyCollection;
using Game::Services::Telemetry::TelemetryKey;

PurchaseHandler::PurchaseHandler(Game::Services::GameConfigService& config,
                                 Game::Services::PlayerCurrencyService& wallet, InAppPurchaseService& inApps,
                                 Game::Services::Audio::AudioHandler& audio,
                                 Game::Services::Telemetry::Telemetry& telemetry,
                                 Game::Services::PlayerData::PlayerDataStore& store, IPurchaseView& view)
    : _config(config),
      _wallet(wallet),
      _inApps(inApps),
      _audio(audio),
      _telemetry(telemetry),
      _store(store),
      _view(view) {}

bool PurchaseHandler::GetIapCode(std::string_view productId, std::string& code) {
    // An id such as "a.b.pack1" gives "pack1"; one ending in a dot gives an empty code.
    const auto dot = productId.rfind('.');
    code = std::string(dot == std::string_view::npos ? productId : productId.substr(dot + 1));
    return true;
}

bool PurchaseHandler::GetIapCommerceTarget(std::string_view productId, CommerceTarget& target) const {
    std::string code;
    GetIapCode(productId, code);
    // Scans the rows in table order, so the first one wins if two share a code.
    for (const auto& row : _config.Database().Get<Game::Config::ShopCommerceConfigTable>().All()) {
        if (row.Sku == code) {
            target = row.Target;
            return true;
        }
    }
    target = CommerceTarget::None();
    return false;
}

bool PurchaseHandler::GetPurchaseItems(const CommerceTarget& target,
                                       std::vector<PlayerCurrency>& items) const {
    const auto* row = _config.Database().Get<Game::Config::ShopCommerceConfigTable>().TryFindByTarget(target);
    if (!row) return false;
    // Appends, so entries already in the caller's list stay; an unknown target leaves the list
    // untouched.
    items.insert(items.end(), row->Product.begin(), row->Product.end());
    return true;
}

bool PurchaseHandler::GetIapProductsBaseNew(std::string_view productId, std::vector<PlayerCurrency>& buffer,
                                            PurchaseAdditionalData& /*additional*/) const {
    CommerceTarget target;
    // The products are looked up only once a target is found, so an unknown id adds nothing to the
    // buffer.
    return GetIapCommerceTarget(productId, target) && GetPurchaseItems(target, buffer);
}

bool PurchaseHandler::GetIapProductsMultiplied(std::string_view productId,
                                               std::vector<PlayerCurrency>& buffer,
                                               PurchaseAdditionalData& additional) const {
    return GetIapProductsBaseNew(productId, buffer, additional);
}

std::optional<PlayerCurrencyCollection>
PurchaseHandler::GetIapProductsMultiplied(std::string_view productId,
                                          PurchaseAdditionalData& additional) const {
    std::vector<PlayerCurrency> products;
    // Separates a product that cannot be resolved (no value) from an offer whose product list is
    // empty (an empty collection).
    if (!GetIapProductsMultiplied(productId, products, additional)) return std::nullopt;
    return PlayerCurrencyCollection(std::move(products));
}

// Deposits on every call without asking IsTransactionGranted, so the caller has to rule out a
// transaction that was already granted.
void PurchaseHandler::HandlePurchase(const IAPTransactionDetails& details, const std::string& transactionId) {
    const std::string& productId = details.StorePurchase.ProductInfo.ProductID;
    for (const PlayerCurrency& currency : details.Received.Currencies)
        _wallet.TryDeposit(currency, CurrencyOperationContext::Iap(productId));
    // Clears the started-purchase entry. AddIAPData ignores a product that is still recorded, so a
    // leftover entry would make the next purchase of it keep the old offer.
    _inApps.RemoveIAPData(productId);
    // In the same frame as the deposit, so that no save can hold the one without the other.
    _inApps.AddGrantedTransaction(productId, transactionId);
    _audio.PlaySound("Purchase");

    const auto& record = _store.PlayerData();
    // The items reported are the ones from the transaction details, the same list that was
    // deposited and is shown in the popup. Without a player record the level is a default
    // LocationId, and without a reason the purchase point is empty.
    _telemetry.Enqueue(TelemetryKey::PurchaseComplete,
                       TelemetryKey::PurchaseTelemetryData{
                           .Id = productId,
                           .TransactionId = transactionId,
                           .DatabaseId = std::string(),
                           .Level = record
                                        ? Shared::Entities::Game::LocationId{record->Chapter, record->Level}
                                        : Shared::Entities::Game::LocationId{},
                           .PurchasePoint = details.Reason ? details.Reason->Source : std::string(),
                           .Items = details.Received.Currencies});
    _view.ShowPurchaseSuccess(details.Received.Currencies);
    // Input is released last, once the success popup has been requested.
    _view.BlockInput(false);
}

} // namespace Game::Outside::Purchase
