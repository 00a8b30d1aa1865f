// The shop's handlers and popups over the real popup presenter and loaded windows: the button data
// of each kind of offer, soft purchases that pay and grant exactly once or change nothing, and the
// out-of-energy and out-of-coins popups with the taps on their buttons.
#include "services/shop/ShopTesting.h"
#include "ui/flows/FlowTesting.h"

#include "outside/purchase/InAppPurchaseService.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/ShopHandler.h"
#include "ui/screens/shop/OfferWindows.h"

namespace Game::Services::FlowTesting {
namespace {

using Game::Commerce::CommerceTarget;
using Game::Commerce::ProductType;
using Game::UI::Handlers::OutOfOffersHandler;
using Game::UI::Handlers::ShopButtonData;
using Game::UI::Handlers::ShopHandler;
using Game::UI::Windows::Offers::OutOfBulletsWindow;
using Game::UI::Windows::Offers::OutOfCoinsWindow;
namespace Shop = Game::Services::Testing::Shop;

const CommerceTarget Chest{ProductType::Coins, 1, 0};
const CommerceTarget Empty{ProductType::Coins, 2, 0};
const CommerceTarget Gems{ProductType::Gems, 1, 0};
const CommerceTarget Tickets{ProductType::SummonRegular, 1, 0};

class RecordingAlerts final : public IAlertView {
public:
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
        commerce = std::make_unique<CommerceService>(S().wallet, shopStore, S().config, shopStore);
        inApps = std::make_unique<Game::Outside::Purchase::InAppPurchaseService>(shopStore, S().store);
        shop = std::make_unique<ShopHandler>(*commerce, *inApps, S().wallet, alerts, S().popups);
        sectionToggles = sections.Subscribe([this](const Menu::ToggleSection& toggle) -> Runtime::Task<> {
            toggled.push_back(toggle);
            co_return;
        });
    }
    void TearDown() override {
        shop.reset();
        FlowTest::TearDown();
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        FlowTest::Register(builder);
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
    AlertService alerts{alertView};
    std::unique_ptr<CommerceService> commerce;
    std::unique_ptr<Game::Outside::Purchase::InAppPurchaseService> inApps;
    std::unique_ptr<ShopHandler> shop;
    Runtime::AsyncMessageBroker<Menu::ToggleSection> sections;
    Runtime::Subscription sectionToggles;
    std::vector<Menu::ToggleSection> toggled;
};

TEST_F(ShopHandlers, ButtonDataShowsTheInGamePriceOrTheStoresOnceItIsReady) {
    std::vector<ShopButtonData> buttons;
    shop->FillShopData(buttons, ProductType::Coins);
    ASSERT_EQ(buttons.size(), 1u) << "an offer that gives nothing is left out";
    EXPECT_TRUE(log.Contains("Nothing at all"));
    EXPECT_EQ(buttons[0].ProductId, Chest);
    EXPECT_EQ(buttons[0].Title, "Chest");
    EXPECT_EQ(buttons[0].Currency, PlayerCurrency::Gems(5)) << "the first product is the amount shown";
    EXPECT_EQ(buttons[0].PriceData.Price, "-");
    EXPECT_TRUE(buttons[0].PriceData.IsLoading);
    EXPECT_EQ(buttons[0].PriceData.Currency, PlayerCurrency::Coins(100));

    shopStore.Prices["gems_small"] = "$1.99";
    shop->FillShopData(buttons, ProductType::Gems);
    ASSERT_EQ(buttons.size(), 2u) << "appended";
    EXPECT_EQ(buttons[1].PriceData.Price, "-") << "no price before the store is ready";
    EXPECT_TRUE(buttons[1].PriceData.IsLoading);
    EXPECT_TRUE(buttons[1].PriceData.Currency.IsEmpty());

    shopStore.BecomeReady();
    buttons.clear();
    shop->FillShopData(buttons, ProductType::Gems);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].PriceData.Price, "$1.99");
    EXPECT_FALSE(buttons[0].PriceData.IsLoading);
}

TEST_F(ShopHandlers, ASoftPurchaseWithoutEnoughChangesNothingAndWithEnoughGrantsAndShowsIt) {
    S().Player().Currencies->Coins = 99;
    Runtime::Task<> refused = shop->PurchaseItem(Chest);
    RunUntilDone(refused);
    Step();
    EXPECT_EQ(alertView.Shown,
              (std::vector<std::string>{"red Couldn't make purchase! Not enough currency!"}));
    EXPECT_EQ(Count(CurrencyType::Coins), 99);
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
    EXPECT_FALSE(uiRoot->PurchaseSuccess.IsOpen());

    S().Player().Currencies->Coins = 100;
    const std::int64_t energy = Count(CurrencyType::Energy);
    Runtime::Task<> bought = shop->PurchaseItem(Chest);
    RunUntilDone(bought);
    EXPECT_EQ(Count(CurrencyType::Coins), 0);
    EXPECT_EQ(Count(CurrencyType::Gems), 5);
    EXPECT_EQ(Count(CurrencyType::Energy), energy + 20);
    for (const auto& change : S().changes.Messages)
        EXPECT_EQ(change.Operation.Context, CurrencyOperationContext::Iap("Coins"));
    ASSERT_TRUE(uiRoot->PurchaseSuccess.IsOpen());
    Engine::Ref<Game::UI::Windows::PurchaseSuccess> popup = uiRoot->PurchaseSuccess.GetAsync().Result();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Rewards.size(), 3u);
    EXPECT_TRUE(popup->Rewards[0]->Owner().ActiveSelf());
    EXPECT_EQ(popup->Rewards[0]->Amount->Text(), "5");
    EXPECT_EQ(popup->Rewards[1]->Amount->Text(), "20");
    EXPECT_FALSE(popup->Rewards[2]->Owner().ActiveSelf()) << "a widget beyond the rewards is hidden";
    Step(30);
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) / "purchase-success.png").string()));
    popup->CloseButton->OnClick().Invoke();
    EXPECT_FALSE(uiRoot->PurchaseSuccess.IsOpen());
}

TEST_F(ShopHandlers, AStorePurchaseIsHandedOnAndGrantsNothingHere) {
    Runtime::Task<> started = shop->PurchaseItem(Gems);
    RunUntilDone(started);
    EXPECT_EQ(shopStore.Purchases, (std::vector<std::string>{"gems_small"}));
    EXPECT_TRUE(S().changes.Messages.empty());
    EXPECT_TRUE(alertView.Shown.empty());
    EXPECT_FALSE(uiRoot->PurchaseSuccess.IsOpen());
}

TEST_F(ShopHandlers, TheOutOfEnergyOfferNeedsFiftyGemsAndStaysOpenUntilBought) {
    Runtime::Task<> open = OutOfOffers().OpenOutOfBulletsWindow();
    RunUntilDone(open);
    ASSERT_TRUE(uiRoot->OutOfBullets.IsOpen());
    Engine::Ref<OutOfBulletsWindow> popup = uiRoot->OutOfBullets.GetAsync().Result();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PurchaseRewardAmount->Text(), "50");
    EXPECT_EQ(popup->PurchaseCost->Text(), "50");
    EXPECT_EQ(popup->AdRewardAmount->Text(), "50");
    Step(30);
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) / "out-of-energy.png").string()));

    S().Player().Currencies->Gems = 49;
    const std::int64_t energy = Count(CurrencyType::Energy);
    popup->PurchaseBtn->OnClick().Invoke();
    Step();
    EXPECT_TRUE(uiRoot->OutOfBullets.IsOpen()) << "a refused purchase leaves the offer open";
    EXPECT_EQ(alertView.Shown, (std::vector<std::string>{"red Not Enough Gems to buy this!"}));
    EXPECT_EQ(Count(CurrencyType::Gems), 49);
    EXPECT_EQ(Count(CurrencyType::Energy), energy);

    S().Player().Currencies->Gems = 50;
    popup->PurchaseBtn->OnClick().Invoke();
    EXPECT_FALSE(uiRoot->OutOfBullets.IsOpen());
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
    EXPECT_EQ(Count(CurrencyType::Energy), energy + 50);
    ASSERT_EQ(S().changes.Messages.size(), 2u);
    EXPECT_EQ(S().changes.Messages[0].Operation.Context, CurrencyOperationContext::BuyOutOfBullets());
    EXPECT_EQ(S().changes.Messages[1].Operation.Context, CurrencyOperationContext::BuyOutOfBullets());

    // The ad button only closes: there are no ads, and nothing is given.
    Runtime::Task<> again = OutOfOffers().OpenOutOfBulletsWindow();
    RunUntilDone(again);
    popup->WatchAdBtn->OnClick().Invoke();
    EXPECT_FALSE(uiRoot->OutOfBullets.IsOpen());
    EXPECT_EQ(S().changes.Messages.size(), 2u);
}

TEST_F(ShopHandlers, TheOutOfCoinsPopupLeadsToTheShopsStart) {
    Runtime::Task<> open = OutOfOffers().OpenOutOfCoins();
    RunUntilDone(open);
    ASSERT_TRUE(uiRoot->OutOfCoins.IsOpen());
    Step(30);
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) / "out-of-coins.png").string()));
    Engine::Ref<OutOfCoinsWindow> popup = uiRoot->OutOfCoins.GetAsync().Result();
    ASSERT_TRUE(popup);
    Runtime::Task<> toShop = popup->CloseAll();
    RunUntilDone(toShop);
    EXPECT_FALSE(uiRoot->OutOfCoins.IsOpen());
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0].Section, Menu::SectionType::Shop);
    EXPECT_EQ(toggled[0].ShopFocus, Menu::ShopGroupItem::None);
}

TEST_F(ShopHandlers, OnlyTheOutOfEnergyOfferCanBeBought) {
    S().Player().Currencies->Gems = 500;
    EXPECT_FALSE(OutOfOffers().TryPurchase(static_cast<OutOfOffersHandler::OutOfOfferType>(1)));
    EXPECT_EQ(Count(CurrencyType::Gems), 500);
}

} // namespace
} // namespace Game::Services::FlowTesting
