// The shop's handlers and popups over the real popup presenter and loaded windows: the button data
// of each kind of offer, soft purchases that pay and grant exactly once or change nothing, and the
// out-of-energy and out-of-coins popups with the taps on their buttons.
#include "ShopHandlersTesting.h"

namespace Game::Services::FlowTesting {
namespace {

TEST_F(ShopHandlers, ButtonDataShowsTheInGamePriceOrTheStoresOnceItIsReady) {
    // The list is never cleared by FillShopData, which only appends. The test reuses this one
    // vector, so the index of an offer depends on what earlier calls left in it.
    std::vector<ShopButtonData> buttons;
    // Two catalogue rows have the type Coins, Chest and Empty. Empty grants nothing, so it gets no
    // button and its title goes to the log instead, which leaves exactly one entry.
    shop->FillShopData(buttons, ProductType::Coins);
    ASSERT_EQ(buttons.size(), 1u) << "an offer that gives nothing is left out";
    EXPECT_TRUE(log.Contains("Nothing at all"));
    EXPECT_EQ(buttons[0].ProductId, Chest);
    EXPECT_EQ(buttons[0].Title, "Chest");
    EXPECT_EQ(buttons[0].Currency, PlayerCurrency::Gems(5)) << "the first product is the amount shown";
    // Before the store is ready even an offer paid in coins reads "-" and counts as loading. Its
    // real cost, 100 coins, travels in the Currency field beside the text.
    EXPECT_EQ(buttons[0].PriceData.Price, "-");
    EXPECT_TRUE(buttons[0].PriceData.IsLoading);
    EXPECT_EQ(buttons[0].PriceData.Currency, PlayerCurrency::Coins(100));

    // The price is put in place while the store is still not ready, so the checks below show that
    // readiness, and not the mere presence of a price, decides what the button reads.
    shopStore.Prices["gems_small"] = "$1.99";
    shop->FillShopData(buttons, ProductType::Gems);
    ASSERT_EQ(buttons.size(), 2u) << "appended";
    EXPECT_EQ(buttons[1].PriceData.Price, "-") << "no price before the store is ready";
    EXPECT_TRUE(buttons[1].PriceData.IsLoading);
    // An offer sold through the store has no in-game cost, so Currency is empty. That is what
    // tells it apart from the chest, whose text is also "-".
    EXPECT_TRUE(buttons[1].PriceData.Currency.IsEmpty());

    shopStore.BecomeReady();
    // Without this clear the refreshed offer would land at index 2, behind the two entries made
    // earlier.
    buttons.clear();
    shop->FillShopData(buttons, ProductType::Gems);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].PriceData.Price, "$1.99");
    EXPECT_FALSE(buttons[0].PriceData.IsLoading);
}

TEST_F(ShopHandlers, ASoftPurchaseWithoutEnoughChangesNothingAndWithEnoughGrantsAndShowsIt) {
    // One coin short of the chest's price of 100, the closest case that must still be refused.
    S().Player().Currencies->Coins = 99;
    Runtime::Task<> refused = shop->PurchaseItem(Chest);
    RunUntilDone(refused);
    Step();
    EXPECT_EQ(alertView.Shown,
              (std::vector<std::string>{"red Couldn't make purchase! Not enough currency!"}));
    EXPECT_EQ(Count(CurrencyType::Coins), 99);
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
    EXPECT_FALSE(uiRoot->PurchaseSuccess.IsOpen());

    // Exactly the price, so the purchase must pass and leave 0 coins: having just enough counts as
    // enough.
    S().Player().Currencies->Coins = 100;
    // The energy is read beforehand because the player may already hold some. The grant is checked
    // as a difference of 20, not as a total.
    const std::int64_t energy = Count(CurrencyType::Energy);
    Runtime::Task<> bought = shop->PurchaseItem(Chest);
    RunUntilDone(bought);
    EXPECT_EQ(Count(CurrencyType::Coins), 0);
    EXPECT_EQ(Count(CurrencyType::Gems), 5);
    EXPECT_EQ(Count(CurrencyType::Energy), energy + 20);
    // The payment and both grants must carry the same context. The loop would also pass on an
    // empty list, but the balances checked above show that the purchase did change the wallet.
    for (const auto& change : S().changes.Messages)
        EXPECT_EQ(change.Operation.Context, CurrencyOperationContext::Iap("Coins"));
    ASSERT_TRUE(uiRoot->PurchaseSuccess.IsOpen());
    // The result is taken without running the loop, which relies on the window being loaded
    // already. The IsOpen check just above guards that.
    Engine::Ref<Game::UI::Windows::PurchaseSuccess> popup = uiRoot->PurchaseSuccess.GetAsync().Result();
    ASSERT_TRUE(popup);
    // The template has three reward widgets and the chest grants two things, 5 gems and 20 energy.
    // The first two widgets are filled in catalogue order and the third is switched off.
    ASSERT_EQ(popup->Rewards.size(), 3u);
    EXPECT_TRUE(popup->Rewards[0]->Owner().ActiveSelf());
    EXPECT_EQ(popup->Rewards[0]->Amount->Text(), "5");
    EXPECT_EQ(popup->Rewards[1]->Amount->Text(), "20");
    EXPECT_FALSE(popup->Rewards[2]->Owner().ActiveSelf()) << "a widget beyond the rewards is hidden";
    Step(30);
    EXPECT_TRUE(
        host->Screenshot((std::filesystem::path(::testing::TempDir()) / "purchase-success.png").string()));
    // No frame is run between the click and the check, so the button has to close the popup within
    // the click itself.
    popup->CloseButton->OnClick().Invoke();
    EXPECT_FALSE(uiRoot->PurchaseSuccess.IsOpen());
}

TEST_F(ShopHandlers, AStorePurchaseIsHandedOnAndGrantsNothingHere) {
    Runtime::Task<> started = shop->PurchaseItem(Gems);
    RunUntilDone(started);
    EXPECT_EQ(shopStore.Purchases, (std::vector<std::string>{"gems_small"}));
    // Starting a store purchase must leave the wallet alone, with no alert and no success popup
    // either. The only trace is the product id received by the store.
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

    // One gem short of the cost of 50. The balance is written straight into the record, which
    // publishes no change message, so the message count further down covers purchases alone.
    S().Player().Currencies->Gems = 49;
    const std::int64_t energy = Count(CurrencyType::Energy);
    popup->PurchaseBtn->OnClick().Invoke();
    Step();
    EXPECT_TRUE(uiRoot->OutOfBullets.IsOpen()) << "a refused purchase leaves the offer open";
    EXPECT_EQ(alertView.Shown, (std::vector<std::string>{"red Not Enough Gems to buy this!"}));
    EXPECT_EQ(Count(CurrencyType::Gems), 49);
    EXPECT_EQ(Count(CurrencyType::Energy), energy);

    S().Player().Currencies->Gems = 50;
    // The same popup object is clicked again after the refusal, now with exactly 50 gems. The
    // purchase and the closing both finish inside the click.
    popup->PurchaseBtn->OnClick().Invoke();
    EXPECT_FALSE(uiRoot->OutOfBullets.IsOpen());
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
    EXPECT_EQ(Count(CurrencyType::Energy), energy + 50);
    // One message for the 50 gems paid and one for the 50 energy granted. The refused attempt
    // would show up here as an extra message if it had touched the wallet.
    ASSERT_EQ(S().changes.Messages.size(), 2u);
    EXPECT_EQ(S().changes.Messages[0].Operation.Context, CurrencyOperationContext::BuyOutOfBullets());
    EXPECT_EQ(S().changes.Messages[1].Operation.Context, CurrencyOperationContext::BuyOutOfBullets());

    // The ad button only closes: there are no ads, and nothing is given.
    Runtime::Task<> again = OutOfOffers().OpenOutOfBulletsWindow();
    RunUntilDone(again);
    // The reference from the first opening is used again, so the second opening has to show the
    // same window object and not a new one.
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
    // The closing is a task and has to run to its end before the checks. It closes the popup and
    // publishes the section change that the fixture records in `toggled`.
    Runtime::Task<> toShop = popup->CloseAll();
    RunUntilDone(toShop);
    EXPECT_FALSE(uiRoot->OutOfCoins.IsOpen());
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0].Section, Menu::SectionType::Shop);
    EXPECT_EQ(toggled[0].ShopFocus, Menu::ShopGroupItem::None);
}

TEST_F(ShopHandlers, OnlyTheOutOfEnergyOfferCanBeBought) {
    // Ten times what the energy offer costs, so the refusal below must come from the kind of offer
    // and not from a lack of gems.
    S().Player().Currencies->Gems = 500;
    EXPECT_FALSE(OutOfOffers().TryPurchase(static_cast<OutOfOffersHandler::OutOfOfferType>(1)));
    EXPECT_EQ(Count(CurrencyType::Gems), 500);
}

} // namespace
} // namespace Game::Services::FlowTesting
