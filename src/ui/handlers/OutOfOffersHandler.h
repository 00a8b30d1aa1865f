#pragma once
/// The small fixed offers shown when the player runs short. The out-of-energy popup sells 50
/// energy for 50 gems (its ad button is shown but only closes the popup); the out-of-coins popup
/// leads to the shop's coin packs. The home screen opens the first when a level costs more energy
/// than the player has; the troops screen opens the second when an upgrade lacks coins.
///
/// A main-scene singleton; it keeps no state besides its collaborators. Main thread only.
#include <cstdint>

#include "runtime/Task.h"
#include "services/alerts/AlertService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "values/Currency.h"

namespace Game::Services {
class IPopupCommandListener;
}
namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Handlers {

class OutOfOffersHandler final {
public:
    /// The kinds of fixed offer; the out-of-energy offer is the only one.
    enum class OutOfOfferType : std::int32_t {
        Bullets = 0
    };

    static constexpr float AlertSeconds = 3;
    static constexpr std::int64_t BulletsCost = 50;
    static constexpr std::int64_t BulletsReward = 50;
    static constexpr std::int64_t BulletsAdReward = 50;

    OutOfOffersHandler(Windows::UiRoot& uiRoot, Services::PlayerCurrencyService& playerCurrencyService,
                       Services::AlertService& alertService,
                       Services::IPopupCommandListener& popupCommandListener);
    OutOfOffersHandler(const OutOfOffersHandler&) = delete;
    OutOfOffersHandler& operator=(const OutOfOffersHandler&) = delete;

    /// Loads the out-of-energy popup on first use, fills it with the offer and opens it.
    Runtime::Task<> OpenOutOfBulletsWindow();
    /// Loads the out-of-coins popup on first use and opens it.
    Runtime::Task<> OpenOutOfCoins();
    /// The out-of-energy purchase: 50 gems for 50 energy. Without enough gems it shows a red
    /// alert and answers false; nothing changes then.
    bool TryPurchase(OutOfOfferType type);
    /// The popup's ad button: there are no rewarded ads, so it does nothing.
    void WatchRewardedAd(OutOfOfferType type);

    [[nodiscard]] static Currency::PlayerCurrency GetOutOfBulletsPurchaseCost();
    [[nodiscard]] static Currency::PlayerCurrency GetOutOfBulletsPurchaseReward();
    [[nodiscard]] static Currency::PlayerCurrency GetOutOfBulletsAdReward();

private:
    Windows::UiRoot& _uiRoot;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Services::AlertService& _alertService;
    Services::IPopupCommandListener& _popupCommandListener;
};

} // namespace Game::UI::Handlers
