#pragma once
/// Starts store purchases for the shop, one at a time and with the input blocked while one runs,
/// and turns the store layer's result (PurchaseExecutedSignal) into a grant through
/// PurchaseHandler. Every result, success or failure, frees the next purchase and the input.
///
/// Main thread only. The in-progress flag is changed with atomic compare-and-exchange so that two
/// taps in one frame cannot both start a purchase.
#include "outside/purchase/InAppPurchaseService.h"
#include "outside/purchase/PurchaseHandler.h"
#include "outside/purchase/PurchaseView.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/store/StoreCommerce.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Game::Outside::Purchase {

class ShopData final : public Runtime::IInitializable, public mox::core::commerce::IShopData {
public:
    static constexpr std::string_view TemplateId = Game::Configs::Shop::ShopProductConfig::StoreIdPrefix;

    ShopData(IPurchaseView& view, PurchaseHandler& handler, InAppPurchaseService& inApps,
             mox::core::commerce::IInAppController& controller,
             Runtime::ISubscriber<PurchaseExecutedSignal>& results);

    void Initialize() override;

    /// The catalogue's entry: PurchaseProduct.
    mox::core::commerce::PurchaseStart OnPurchase(const std::string& productId,
                                                  mox::core::commerce::IapSourceReasonPtr context) override;
    [[nodiscard]] bool IsPurchaseInProgress() const override;

    mox::core::commerce::PurchaseStart PurchaseProduct(const std::string& productId,
                                                       mox::core::commerce::IapSourceReasonPtr context);
    void OnProductPurchased(const PurchaseExecutedSignal& signal);

private:
    static constexpr std::int64_t True = 1;
    static constexpr std::int64_t False = 0;

    IPurchaseView& _view;
    PurchaseHandler& _handler;
    InAppPurchaseService& _inApps;
    mox::core::commerce::IInAppController& _controller;
    Runtime::ISubscriber<PurchaseExecutedSignal>& _results;
    Runtime::Subscription _subscription;
    std::atomic<std::int64_t> _purchaseInProgress{False};
};

} // namespace Game::Outside::Purchase
