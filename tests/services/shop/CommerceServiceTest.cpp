// The shop's catalogue and its purchases: what an offer costs and gives, how a store offer is told
// apart from a soft-currency one, and that a purchase pays exactly once or changes nothing.
#include "ShopTesting.h"

#include "config/ConfigTables.h"

namespace Game::Services::Testing::Shop {
namespace {

// Pouch and Chest share the product type Coins and differ in the first number, 1 and 2, just as
// Sack and Hybrid do for Gems. The group test relies on that number for the order it expects:
// Pouch, then Chest.
const CommerceTarget Pouch{ProductType::Coins, 1, 0};
const CommerceTarget Chest{ProductType::Coins, 2, 0};
const CommerceTarget Sack{ProductType::Gems, 1, 0};
const CommerceTarget Hybrid{ProductType::Gems, 2, 0};
// The fixture's catalogue holds no Energy row, so this target serves every no-row case. Giving it
// a row would break the tests that expect a refusal.
const CommerceTarget Missing{ProductType::Energy, 1, 0};

class CommerceServiceTest : public CommerceTest {
protected:
    // Chest is listed ahead of Pouch here, while the group test expects Pouch first. Keep the rows
    // unsorted, or that test passes even for a service that returns rows as they were given.
    CommerceServiceTest()
        : CommerceTest(
              {Soft(Chest, PlayerCurrency::Gems(90), {PlayerCurrency::Coins(5000)}),
               Soft(Pouch, PlayerCurrency::Gems(50),
                    {PlayerCurrency::Coins(1000), PlayerCurrency::Energy(5)}),
               Store(Sack, "gems_small", {PlayerCurrency::Gems(100)}),
               // A row with both a store id and a price is sold through the store.
               Store(Hybrid, "gems_medium", {PlayerCurrency::Gems(550)}, PlayerCurrency::Gems(10))}) {}
};

TEST_F(CommerceServiceTest, TellsStoreOffersFromSoftOnes) {
    // Each case also gives the value an output argument must hold when its call answers false: an
    // empty text or a default currency, not what was there before.
    struct Case {
        const char* name;
        CommerceTarget target;
        bool iap;
        const char* productId;
        bool hasCost;
        PlayerCurrency cost;
        bool hasLocalized;
        const char* localized;
    };
    // The two prices cover two answers of the store: a real text, which is passed through, and a
    // known product with an empty text, which must show as a dash.
    shopStore.Prices = {{"gems_small", "$1.99"}, {"gems_medium", ""}};
    const Case cases[] = {
        {"soft offer", Pouch, false, "", true, PlayerCurrency::Gems(50), false, ""},
        {"store offer", Sack, true, "gems_small", false, {}, true, "$1.99"},
        {"store offer with a price too", Hybrid, true, "gems_medium", false, {}, true, "-"},
        {"no row", Missing, false, "", false, {}, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commerce.IsIapType(c.target), c.iap) << c.name;
        // The outputs start with values that no case expects. For Missing, GetIapProductID has to
        // answer false and still turn "stale" into an empty text; cost likewise goes from one coin
        // to the default currency.
        std::string id = "stale";
        EXPECT_EQ(commerce.GetIapProductID(c.target, id), c.iap) << c.name;
        EXPECT_EQ(id, c.productId) << c.name;
        PlayerCurrency cost = PlayerCurrency::Coins(1);
        EXPECT_EQ(commerce.GetCost(c.target, cost), c.hasCost) << c.name;
        EXPECT_EQ(cost, c.cost) << c.name;
        std::string text = "stale";
        EXPECT_EQ(commerce.GetLocalizedCost(c.target, text), c.hasLocalized) << c.name;
        EXPECT_EQ(text, c.localized) << c.name;
    }
}

TEST_F(CommerceServiceTest, AStoreThatHasNotAnsweredShowsADash) {
    // Prices is left empty, so the fake's GetLocalizedPrice answers false for Sack. The cost call
    // still succeeds, because the offer exists and only its text is unknown.
    std::string text;
    EXPECT_TRUE(commerce.GetLocalizedCost(Sack, text));
    EXPECT_EQ(text, "-");
}

TEST_F(CommerceServiceTest, ListsAGroupInCatalogueOrderAndAppendsProducts) {
    // The buffer starts with an entry the group does not contain, which tells appending from
    // replacing: one entry plus two Coins rows makes three.
    std::vector<CommerceTarget> targets{Missing};
    EXPECT_TRUE(commerce.GetShopTargets(ProductType::Coins, &targets));
    EXPECT_EQ(targets, (std::vector{Missing, Pouch, Chest}));
    // A null buffer is allowed: the answer then only says whether the group has rows.
    EXPECT_TRUE(commerce.GetShopTargets(ProductType::Gems, nullptr));
    EXPECT_FALSE(commerce.GetShopTargets(ProductType::SummonSpecial, &targets));
    EXPECT_EQ(targets.size(), 3u) << "a group without rows leaves the buffer alone";

    std::vector<PlayerCurrency> items{PlayerCurrency::Cups(1)};
    EXPECT_TRUE(commerce.GetPurchaseItems(Pouch, items));
    EXPECT_EQ(items,
              (std::vector{PlayerCurrency::Cups(1), PlayerCurrency::Coins(1000), PlayerCurrency::Energy(5)}));
    // A failed lookup adds nothing, so the seeded cups and the two products of Pouch remain.
    EXPECT_FALSE(commerce.GetPurchaseItems(Missing, items));
    EXPECT_EQ(items.size(), 3u);

    ShopCommerceConfig row;
    EXPECT_TRUE(commerce.GetShopDataConfig(Chest, row));
    EXPECT_EQ(row.Target, Chest);
    EXPECT_FALSE(commerce.GetShopDataConfig(Missing, row));
}

TEST_F(CommerceServiceTest, ASoftPurchasePaysTheWholePriceOrNothing) {
    const auto context = CurrencyOperationContext::Iap("Coins");
    // One gem short of Pouch's price of 50. The refusal must come before anything is taken: the
    // balance stays at 49 and no change is announced.
    SetGems(49);
    EXPECT_FALSE(commerce.TryPurchase({Pouch, context}, nullptr));
    EXPECT_EQ(Count(CurrencyType::Gems), 49);
    EXPECT_TRUE(changes.Messages.empty());

    // A balance equal to the price is enough, and 50 - 50 leaves exactly 0.
    SetGems(50);
    EXPECT_TRUE(commerce.TryPurchase({Pouch, context}, nullptr));
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
    EXPECT_EQ(Count(CurrencyType::Coins), 0) << "the caller grants the products";
    // ASSERT rather than EXPECT, since the next line reads the first message and must not run on
    // an empty list. A count of one also shows that the products were not deposited by the same
    // call.
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_EQ(changes.Messages[0].Operation.Context, context);

    EXPECT_FALSE(commerce.TryPurchase({Missing, context}, nullptr));
    // Covers the whole test: neither the soft purchases nor the unknown target reached the store.
    EXPECT_TRUE(shopStore.Purchases.empty());
}

TEST_F(CommerceServiceTest, AStorePurchaseGoesToThePurchaseFlowAndNeverTouchesTheWallet) {
    // 500 gems would easily pay Hybrid's soft price of 10, so a purchase that took the wrong path
    // would succeed too and show up as 490 gems.
    SetGems(500);
    EXPECT_TRUE(commerce.TryPurchase({Hybrid, CurrencyOperationContext::Iap("Gems")}, nullptr));
    shopStore.Answer = mox::core::commerce::PurchaseStart::StoreNotReady;
    EXPECT_TRUE(commerce.TryPurchase({Sack, CurrencyOperationContext::Iap("Gems")}, nullptr))
        << "the purchase flow reports its own outcome";
    // The fake notes the product id before it answers, so the attempt that got StoreNotReady is
    // listed as well.
    EXPECT_EQ(shopStore.Purchases, (std::vector<std::string>{"gems_medium", "gems_small"}));
    EXPECT_EQ(Count(CurrencyType::Gems), 500);
    EXPECT_TRUE(changes.Messages.empty());
}

// The catalogue is fixed when the fixture is constructed, so a different price needs a fixture of
// its own.
class BigPriceTest : public CommerceTest {
protected:
    BigPriceTest()
        : CommerceTest({Soft(Pouch, PlayerCurrency::Gems(5'000'000'000), {PlayerCurrency::Coins(1)})}) {}
};

TEST_F(BigPriceTest, BalancesAreComparedInSixtyFourBits) {
    // A price above what 32 bits hold must not wrap around into something the player can pay.
    SetGems(4'999'999'999);
    // Cut to 32 bits, the price would be 5,000,000,000 - 4,294,967,296 = 705,032,704, which this
    // balance covers. Only a full-width comparison finds it one gem short.
    EXPECT_FALSE(commerce.TryPurchase({Pouch, CurrencyOperationContext::Iap("Coins")}, nullptr));
    SetGems(5'000'000'000);
    EXPECT_TRUE(commerce.TryPurchase({Pouch, CurrencyOperationContext::Iap("Coins")}, nullptr));
    EXPECT_EQ(Count(CurrencyType::Gems), 0);
}

} // namespace
} // namespace Game::Services::Testing::Shop
