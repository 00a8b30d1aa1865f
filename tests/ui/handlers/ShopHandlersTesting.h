/*
 * Layers the shop on top of the services, scope and UI root that FlowTest provides. Rows supplies
 * the catalogue and Register adds the handler and broker that the popups resolve, while SetUp
 * builds the commerce and purchase services and then the shop handler over them. A test acts on
 * `shop` or on an opened popup and reads the outcome from the recorders: `alertView` for alerts,
 * `shopStore` for store purchases, `toggled` for section changes and the wallet for balances. The
 * base set-up has to come first, because S() is needed to build the rest.
 */
#pragma once
// The shop's handlers over the real popup presenter and loaded windows: a small catalogue, a store
// that answers as the test says, and the out-of-offers handler and section broker the popups use.
#include "services/shop/ShopTesting.h"
#include "ui/flows/FlowTesting.h"

#include "outside/purchase/InAppPurchaseService.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/ShopHandler.h"
#include "ui/screens/shop/OfferWindows.h"

namespace Game::Services::FlowTesting {

using Game::Commerce::CommerceTarget;
using Game::Commerce::ProductType;
using Game::UI::Handlers::OutOfOffersHandler;
using Game::UI::Handlers::ShopButtonData;
using Game::UI::Handlers::ShopHandler;
using Game::UI::Windows::Offers::OutOfBulletsWindow;
using Game::UI::Windows::Offers::OutOfCoinsWindow;
namespace Shop = Game::Services::Testing::Shop;

// Chest and Empty share a product type and differ only in the second number, so one request for
// Coins offers meets both.
inline const CommerceTarget Chest{ProductType::Coins, 1, 0};
inline const CommerceTarget Empty{ProductType::Coins, 2, 0};
inline const CommerceTarget Gems{ProductType::Gems, 1, 0};
inline const CommerceTarget Tickets{ProductType::SummonRegular, 1, 0};

class RecordingAlerts final : public IAlertView {
public:
    // A red alert is recorded with "red " in front and other types as plain text, so a test can
    // check colour and wording in one comparison. The float is ignored and the task never waits.
    Runtime::Task<> CreateAlert(std::string text, AlertType type, float) override {
        Shown.push_back((type == AlertType::Red ? "red " : "") + text);
        co_return;
    }
    std::vector<std::string> Shown;
};

class ShopHandlers : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The fake store is passed twice because it fills two of the service's roles. The purchase
        // service below takes the same object, so all of them see the same prices and readiness.
        commerce = std::make_unique<CommerceService>(S().wallet, shopStore, S().config, shopStore);
        inApps = std::make_unique<Game::Outside::Purchase::InAppPurchaseService>(shopStore, S().store);
        shop = std::make_unique<ShopHandler>(*commerce, *inApps, S().wallet, alerts, S().popups);
        // Stands in for the screen that would react to a section change. The subscription is kept
        // in a member so that it lasts through the whole test.
        sectionToggles = sections.Subscribe([this](const Menu::ToggleSection& toggle) -> Runtime::Task<> {
            toggled.push_back(toggle);
            co_return;
        });
    }
    void TearDown() override {
        // The handler uses the popups and wallet of the base fixture, so it is released before the
        // base takes those down.
        shop.reset();
        FlowTest::TearDown();
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        FlowTest::Register(builder);
        // The factory reads `uiRoot` when the handler is first resolved, not when it is
        // registered. It must not be resolved before the registry exists. The UiRoot entry below
        // has a deleter that does nothing, since the container does not own it.
        builder.Register<OutOfOffersHandler>([this](Runtime::LifetimeScope&) {
            return std::make_unique<OutOfOffersHandler>(*uiRoot, S().wallet, alerts, forward);
        });
        builder.RegisterInstance(sections).As<Runtime::IAsyncPublisher<Menu::ToggleSection>>();
        // The registry is made after the container; it lives in the scene, which outlives it.
        builder.Register<UiRoot>(
            [this](Runtime::LifetimeScope&) { return std::shared_ptr<UiRoot>(uiRoot, [](UiRoot*) {}); });
    }
    Tables Rows() override {
        Tables tables;
        // The rows cover a normal soft offer, one that grants an empty list, one sold through the
        // store, and one whose price and reward are both zero amounts.
        tables.Set<Game::Config::ShopCommerceConfigTable>({
            Shop::Soft(Chest, PlayerCurrency::Coins(100),
                       {PlayerCurrency::Gems(5), PlayerCurrency::Energy(20)}, "Chest"),
            Shop::Soft(Empty, PlayerCurrency::Gems(1), {}, "Nothing at all"),
            Shop::Store(Gems, "gems_small", {PlayerCurrency::Gems(100)}),
            Shop::Soft(Tickets, PlayerCurrency::Gems(0), {PlayerCurrency::SummonRegular(0)}),
        });
        return tables;
    }

    OutOfOffersHandler& OutOfOffers() { return scope->Resolve<OutOfOffersHandler>(); }
    std::int64_t Count(CurrencyType type) const { return services->wallet.GetCount(type); }

    Shop::FakeStore shopStore;
    RecordingAlerts alertView;
    // Built from `alertView`, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    AlertService alerts{alertView};
    std::unique_ptr<CommerceService> commerce;
    std::unique_ptr<Game::Outside::Purchase::InAppPurchaseService> inApps;
    std::unique_ptr<ShopHandler> shop;
    Runtime::AsyncMessageBroker<Menu::ToggleSection> sections;
    Runtime::Subscription sectionToggles;
    std::vector<Menu::ToggleSection> toggled;
};

} // namespace Game::Services::FlowTesting
