// The currency value model: arithmetic that never wraps, merged lists, reasons and sprite names.
#include "values/Currency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Game::Currency;
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::lowest();

TEST(CurrencyModel, ArithmeticKeepsTheTypeDropsTheIdAndHoldsAtTheBounds) {
    // The id 7 is there so that the results, compared with values built without an id, also cover
    // what the arithmetic does to it.
    const PlayerCurrency unit{CurrencyType::Unit, 3, 7};
    EXPECT_EQ(unit * std::int64_t{4}, PlayerCurrency(CurrencyType::Unit, 12));
    EXPECT_EQ(unit + 2, PlayerCurrency(CurrencyType::Unit, 5));
    EXPECT_EQ(unit - 5, PlayerCurrency(CurrencyType::Unit, -2));

    // Plain signed addition past Max is undefined behaviour, so the sum is expected to stop at the
    // bound.
    EXPECT_EQ((PlayerCurrency::Coins(Max) + 1).Count, Max);
    EXPECT_EQ((PlayerCurrency::Coins(Min) - 1).Count, Min);
    // Max / 2 + 1 is 2^62, and twice that is 2^63, just one past Max.
    EXPECT_EQ((PlayerCurrency::Coins(Max / 2 + 1) * std::int64_t{2}).Count, Max);
    EXPECT_EQ((PlayerCurrency::Coins(Max) * std::int64_t{-2}).Count, Min);
    // Negating Min gives 2^63, which has no 64-bit signed form, so the nearest count is Max.
    EXPECT_EQ((PlayerCurrency::Coins(Min) * -1).Count, Max);
}

TEST(CurrencyModel, FloatFactorsRoundHalfToEvenAndDoubleFactorsTruncate) {
    struct Case {
        std::int64_t count;
        float factor;
        std::int64_t expected;
    };
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, 1.5 to 2 and -2.5 to -2. The last case
    // shows that a float factor holds the result at the 32-bit maximum, not the 64-bit one.
    for (const Case c : {Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{3, 0.5f, 2}, Case{-5, 0.5f, -2},
                         Case{Max, 2.0f, std::numeric_limits<std::int32_t>::max()}})
        EXPECT_EQ((PlayerCurrency::Gems(c.count) * c.factor).Count, c.expected)
            << c.count << " x " << c.factor;
    // 3.5 and -3.5 both lose their fraction towards zero, and a double factor holds at the 64-bit
    // maximum.
    EXPECT_EQ((PlayerCurrency::Gems(7) * 0.5).Count, 3);
    EXPECT_EQ((PlayerCurrency::Gems(-7) * 0.5).Count, -3);
    EXPECT_EQ((PlayerCurrency::Gems(Max) * 4.0).Count, Max);
}

TEST(CurrencyModel, PositiveOnlyLiftsNegativeCounts) {
    // The lifted value is compared with one that has no id; a count that is not negative keeps its
    // id 9.
    EXPECT_EQ(Positive({CurrencyType::Unit, -3, 9}), PlayerCurrency(CurrencyType::Unit, 0));
    EXPECT_EQ(Positive({CurrencyType::Unit, 3, 9}), PlayerCurrency(CurrencyType::Unit, 3, 9));
}

TEST(CurrencyModel, TextForms) {
    EXPECT_EQ(ToString(PlayerCurrency::SummonRegular(15)), "PlayerCurrency Type:summon_regular Count:15");
    EXPECT_EQ(GetCurrencyType(PlayerCurrency::Empty()), "None");
    // A value without an enumerator prints as its number.
    EXPECT_EQ(GetCurrencyType({static_cast<CurrencyType>(42), 1}), "42");
    EXPECT_EQ(CurrencyOperationContext::UpgradeTroop(7).ToString(),
              "CurrencyOperationContext: upgrade_troop 7");
    EXPECT_EQ(CurrencyOperationContext::SPOutcome(Game::Configs::Player::BattleOutcome::Tie).SubContext,
              "Tie");
    EXPECT_EQ(CurrencyOperationContext::Iap("gems_small"),
              CurrencyOperationContext(std::string(CurrencyOperationContext::InAppPurchase), "gems_small"));
    // The space before the sub context stays even when there is none.
    EXPECT_EQ(CurrencyOperationContext::IdleCoins().ToString(), "CurrencyOperationContext: idle_coins ");

    EXPECT_EQ(CurrencySpriteName(PlayerCurrency::Gems(1), 2), "icon_gems_2");
    EXPECT_EQ(CurrencySpriteName(PlayerCurrency::SummonRegular(1), 1), "icon_common_1");
    // An empty name means there is no icon to ask for; the content check skips such types.
    EXPECT_EQ(CurrencySpriteName({CurrencyType::Unit, 1, 4}, 2), "");
    EXPECT_EQ(CurrencySpriteName({static_cast<CurrencyType>(42), 1}, 2), "");
    EXPECT_EQ(CurrencyAddress(CurrencyType::Cups), "cup");
    EXPECT_EQ(CurrencyAddress(static_cast<CurrencyType>(42)), "");
}

TEST(CurrencyModel, AddMergesEveryEntryOfTheTypeIntoOneAtTheEnd) {
    PlayerCurrencyCollection collection(
        {PlayerCurrency::Coins(1), PlayerCurrency::Gems(2), PlayerCurrency::Coins(3)});
    // Both older coin entries go, and 1 + 3 + 5 = 9 stands after the gems.
    EXPECT_TRUE(collection.Add({CurrencyType::Coins, 5, 4}));
    EXPECT_EQ(collection.Currencies, (std::vector{PlayerCurrency::Gems(2), PlayerCurrency::Coins(9)}));

    // Removing from a type that has no entry answers false, yet leaves an entry of -4 behind.
    EXPECT_FALSE(collection.Remove(PlayerCurrency::Cups(4)));
    EXPECT_EQ(collection.Currencies.back(), PlayerCurrency::Cups(-4));
    EXPECT_EQ(collection.GetCount(CurrencyType::Energy), 0);
    EXPECT_FALSE(collection.TryGetCount(CurrencyType::Energy));
}

TEST(CurrencyModel, CompareListsEachTypeThatDiffers) {
    const PlayerCurrencyCollection first({PlayerCurrency::Coins(10), PlayerCurrency::Gems(5)});
    const PlayerCurrencyCollection second({PlayerCurrency::Coins(4), PlayerCurrency::Gems(5)});
    PlayerCurrencyCollection difference;
    // Only the coins differ, by 10 - 4 = 6; the equal gems are left out.
    EXPECT_EQ(PlayerCurrencyCollection::Compare(first, second, difference), 1);
    EXPECT_EQ(difference.Currencies, std::vector{PlayerCurrency::Coins(6)});
}

TEST(CurrencyModel, AnAbsentQuickListCountsNothing) {
    EXPECT_FALSE(QuickCurrencyCollection().TryGetCount(CurrencyType::Coins));
    const std::vector list{PlayerCurrency::Coins(2), PlayerCurrency::Coins(3)};
    // The two coin entries are summed on reading, 2 + 3 = 5.
    EXPECT_EQ(QuickCurrencyCollection(&list).GetCount(CurrencyType::Coins), 5);
}

} // namespace
