// The shop section from its built template over the real shop handler: which groups and slots it
// shows, how a product button draws each kind of offer, the redraw once the store is ready, and
// the tabs after a jump asked for by another screen.
#include "ui/handlers/ShopHandlersTesting.h"

#include "ui/screens/shop/ShopWindow.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::UI::Windows::Shop::ShopButton;
using Game::UI::Windows::Shop::ShopWindow;
using Focus = Game::UI::Handlers::SectionHandler::ShopFocusOn;

// Puts the real shop section into a scene with its services injected, then reads the widgets or
// taps them. The base fixture makes the shop and its store; this one adds a child scope, an
// injector over it and two brokers that stand for the rest of the game. A test publishes on a
// broker or invokes a button, and the section answers by changing widgets that the test already
// holds. The world keeps only a pointer to the injector, so set-up and tear-down have a fixed
// order.
class ShopScreen : public ShopHandlers {
protected:
    void SetUp() override {
        ShopHandlers::SetUp();
        // The shop's own services exist only now, so they go into a scope of their own under the
        // test's, which then injects the section.
        Runtime::ContainerBuilder builder;
        builder.RegisterInstance(*shop);
        builder.RegisterInstance(S().audio);
        // The section sees just the subscribing side of each broker, while the test keeps the
        // broker itself to publish on.
        builder.RegisterInstance(inAppsReady).As<Runtime::ISubscriber<InAppsInitializedSignal>>();
        builder.RegisterInstance(focus).As<Runtime::ISubscriber<Focus>>();
        shopScope = scope->CreateChild(std::move(builder));
        shopInjector = std::make_unique<Engine::ContainerInjector>(registry, *shopScope);
        // The swap has to come before the template is instantiated, or the section's components
        // would be injected from the test's scope, which lacks these registrations.
        world().SetInjector(shopInjector.get());
        Engine::SceneObject& main = templates->InstantiateText(R"(
name: Menu
rect: {stretch: true}
components: [{Canvas: {order: 5}}]
children:
  - template: Prefabs/Main/Shop
    name: Shop
)",
                                                               "Menu.yaml", *scene);
        Engine::SceneObject* section = main.Find("Shop");
        ASSERT_NE(section, nullptr);
        section->SetActive(true);
        window = section->GetComponent<ShopWindow>();
        ASSERT_NE(window, nullptr);
        Step(3);
    }
    void TearDown() override {
        // The world gets the fixture's injector back before the shop's is destroyed, so it is not
        // left with a dangling pointer. The base then tears down while the shop scope still lives,
        // and the injector goes before the scope it was built on.
        world().SetInjector(injector.get());
        ShopHandlers::TearDown();
        shopInjector.reset();
        shopScope.reset();
    }

    /// The slots of a group that are shown.
    [[nodiscard]] static std::vector<ShopButton*> Shown(Game::UI::Windows::Shop::ShopButtonGroup& group) {
        // Empty slots are skipped and the order of the group is kept. The pointers are borrowed
        // from the scene.
        std::vector<ShopButton*> shown;
        for (const auto& slot : group.ShopButtons)
            if (slot && slot->Owner().ActiveSelf()) shown.push_back(slot.Get());
        return shown;
    }
    [[nodiscard]] std::vector<bool> Tabs() const {
        // The order is coins, gems, ammo, resources, and the expected lists below rely on it.
        return {window->CoinMenuButtons->IsSelected(), window->GemMenuButtons->IsSelected(),
                window->AmmoMenuButtons->IsSelected(), window->ResourcesMenuButtons->IsSelected()};
    }

    Runtime::MessageBroker<InAppsInitializedSignal> inAppsReady;
    Runtime::MessageBroker<Focus> focus;
    ShopWindow* window = nullptr;
    std::shared_ptr<Runtime::LifetimeScope> shopScope;
    std::unique_ptr<Engine::ContainerInjector> shopInjector;
};

TEST_F(ShopScreen, ShowsEachOfferInItsGroupAndHidesWhatHasNone) {
    std::vector<ShopButton*> coins = Shown(*window->CoinGroup);
    ASSERT_EQ(coins.size(), 1u) << "one offer to show; the one that gives nothing is left out";
    EXPECT_EQ(coins[0]->Amount->Text(), "5");
    EXPECT_EQ(coins[0]->Title->Text(), "Chest");
    EXPECT_EQ(coins[0]->Target(), Chest);
    EXPECT_EQ(coins[0]->Button->ButtonName(), "shop_coins_1");
    EXPECT_TRUE(coins[0]->PriceGroup->CurrencyPanel->ActiveSelf());
    EXPECT_FALSE(coins[0]->PriceGroup->PricePanel->ActiveSelf());
    EXPECT_EQ(coins[0]->PriceGroup->CurrencyCost->Text(), "100");
    // The offer costs coins and gives gems, so exactly the backgrounds of type Gems may be active.
    for (const auto& background : coins[0]->Backgrounds)
        EXPECT_EQ(background->Owner().ActiveSelf(), background->Type == CurrencyType::Gems)
            << "the background follows what the offer gives";

    EXPECT_FALSE(window->AmmoGroup->Owner().ActiveSelf()) << "a group without offers is hidden";
    EXPECT_TRUE(window->AmmoMenuButtons->Owner().ActiveSelf()) << "but its tab stays";

    std::vector<ShopButton*> resources = Shown(*window->ResourcesGroup);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0]->Amount->Text(), "Loading") << "an amount of 0 is still coming";

    // A store offer waits for its price, and shows it once the store is ready.
    std::vector<ShopButton*> gems = Shown(*window->GemGroup);
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_TRUE(gems[0]->PriceGroup->PriceLoading->ActiveSelf());
    EXPECT_FALSE(gems[0]->PriceGroup->Price->Owner().ActiveSelf());
    // Price and readiness are in place before the signal goes out, because the signal is what
    // makes the section read them. The button found earlier is checked again, so the redraw must
    // reuse it.
    shopStore.Prices["gems_small"] = "$1.99";
    shopStore.BecomeReady();
    inAppsReady.Publish(InAppsInitializedSignal::Success());
    EXPECT_FALSE(gems[0]->PriceGroup->PriceLoading->ActiveSelf());
    EXPECT_TRUE(gems[0]->PriceGroup->Price->Owner().ActiveSelf());
    EXPECT_EQ(gems[0]->PriceGroup->Price->Text(), "$1.99");
}

TEST_F(ShopScreen, AJumpAskedForElsewhereLightsItsTab) {
    EXPECT_EQ(Tabs(), (std::vector{true, false, false, false}));
    focus.Publish({.ShopFocus = Menu::ShopGroupItem::Gems});
    EXPECT_EQ(Tabs(), (std::vector{false, true, false, false}));
    focus.Publish({.ShopFocus = Menu::ShopGroupItem::Coins});
    EXPECT_EQ(Tabs(), (std::vector{false, false, false, false})) << "the coins jump lights no tab";
    Step(3);
    EXPECT_EQ(Tabs(), (std::vector{false, false, false, false})) << "until the player scrolls";
}

TEST_F(ShopScreen, ATapOnAnOfferBuysIt) {
    // The balance equals the price of 100, so the purchase must leave 0.
    S().Player().Currencies->Coins = 100;
    std::vector<ShopButton*> coins = Shown(*window->CoinGroup);
    ASSERT_EQ(coins.size(), 1u);
    coins[0]->Button->OnClick().Invoke();
    // The purchase takes several frames. The success popup marks its end, and the wallet is read
    // only after that.
    ASSERT_TRUE(RunUntil([this] { return uiRoot->PurchaseSuccess.IsOpen(); }));
    EXPECT_EQ(Count(CurrencyType::Coins), 0);
    EXPECT_EQ(Count(CurrencyType::Gems), 5);
}

} // namespace
} // namespace Game::Services::FlowTesting
