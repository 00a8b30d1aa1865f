#pragma once
/// The rules behind the shop's buttons. It turns the catalogue into the rows the shop screen
/// draws, and carries out a tap on an offer: a soft-currency offer is paid, its products are
/// deposited and the purchase-success popup lists them; a store offer is handed to the purchase
/// flow, which grants it when the store reports success. Without enough currency a red alert says
/// so and nothing changes.
///
/// A main-scene singleton; it keeps no state besides its collaborators. Main thread only.
#include <string>
#include <vector>

#include "outside/purchase/InAppPurchaseService.h"
#include "runtime/Container.h"
#include "runtime/Task.h"
#include "services/alerts/AlertService.h"
#include "services/shop/CommerceService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "values/Commerce.h"
#include "values/Currency.h"

namespace Game::Services {
class PopupQueueService;
}

namespace Game::UI::Handlers {

/// How a shop button shows its price.
struct PriceViewData {
    /// The store's price text of a store offer; "-" while there is none.
    std::string Price;
    /// The store price is still on its way.
    bool IsLoading = false;
    /// The in-game price of a soft-currency offer; empty for a store offer.
    Currency::PlayerCurrency Currency;
};

/// One shop button.
struct ShopButtonData {
    Commerce::CommerceTarget ProductId;
    std::string Title;
    /// The offer's first product: the amount the button shows.
    Currency::PlayerCurrency Currency;
    PriceViewData PriceData;
};

class ShopHandler final : public Runtime::IInitializable {
public:
    static constexpr float AlertSeconds = 3;
    static constexpr std::string_view NotEnoughCurrency = "Couldn't make purchase! Not enough currency!";

    ShopHandler(Services::CommerceService& commerceService, Outside::Purchase::InAppPurchaseService& inApps,
                Services::PlayerCurrencyService& playerCurrencyService, Services::AlertService& alertService,
                Services::PopupQueueService& popupQueueService);
    ShopHandler(const ShopHandler&) = delete;
    ShopHandler& operator=(const ShopHandler&) = delete;

    void Initialize() override {}

    /// Appends one button per offer of the group, in catalogue order. An offer that gives nothing
    /// is left out (and logged): there would be nothing to show or to grant.
    void FillShopData(std::vector<ShopButtonData>& shopButtonDatas, Commerce::ProductType type) const;

    /// A tap on an offer: pays it, and grants a soft-currency offer at once with the success popup.
    Runtime::Task<> PurchaseItem(Commerce::CommerceTarget commerceTarget);

private:
    Services::CommerceService& _commerceService;
    Outside::Purchase::InAppPurchaseService& _inApps;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Services::AlertService& _alertService;
    Services::PopupQueueService& _popupQueueService;
};

} // namespace Game::UI::Handlers
