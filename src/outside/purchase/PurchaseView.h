#pragma once
/// What the purchase flow shows, implemented by the screens: the input block while a purchase runs,
/// and the popup that lists what a purchase granted.
#include "values/Currency.h"

#include <vector>

namespace Game::Outside::Purchase {

class IPurchaseView {
public:
    virtual ~IPurchaseView() = default;
    /// Raises or lowers the touch blocker; not awaited.
    virtual void BlockInput(bool block) = 0;
    /// Queues the purchase-success popup with what was granted; not awaited.
    virtual void ShowPurchaseSuccess(std::vector<Game::Currency::PlayerCurrency> received) = 0;
};

} // namespace Game::Outside::Purchase
