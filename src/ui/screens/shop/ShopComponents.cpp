/*
 * Passes one registry to the Register method of each shop component and popup in turn; a new
 * component of this section needs its own line here for its fields to become known to the
 * registry.
 */
#include "ui/screens/shop/ShopComponents.h"

#include "ui/screens/shop/OfferWindows.h"
#include "ui/screens/shop/ShopWindow.h"

namespace Game::UI::Windows::Shop {

void RegisterShopComponents(Engine::ComponentRegistry& registry) {
    ShopPriceGroup::Register(registry);
    ShopButtonBackground::Register(registry);
    ShopButton::Register(registry);
    ShopButtonGroup::Register(registry);
    ShopMenuButton::Register(registry);
    ShopScrollView::Register(registry);
    ShopWindow::Register(registry);
    PurchaseSuccess::Register(registry);
    Offers::OutOfBulletsWindow::Register(registry);
    Offers::OutOfCoinsWindow::Register(registry);
}

} // namespace Game::UI::Windows::Shop
