/*
 * Checks small value types of the simulation, the shop and the currencies: how they compare, hash,
 * order themselves and turn into text. Each test builds its own values, so they share no state and
 * can run in any order.
 */
#include "values/BattleValues.h"
#include "values/Commerce.h"
#include "values/Currency.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace Shared::Simulation::Entities;
using Shared::Entities::Game::LocationId;

TEST(UnitIdTest, EqualityHashAndText) {
    EXPECT_EQ((UnitId{Team::Left, 3}), (UnitId{Team::Left, 3}));
    EXPECT_NE((UnitId{Team::Left, 3}), (UnitId{Team::Right, 3}));
    // The third entry repeats the first, so a size of 2 needs the hash and the equality to agree.
    std::unordered_set<UnitId> ids{{Team::Left, 3}, {Team::Right, 3}, {Team::Left, 3}};
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ((UnitId{Team::Right, 12}).ToString(), "Unit Team:Right Id:12");
    EXPECT_EQ((UnitId{static_cast<Team>(7), 1}).ToString(), "Unit Team:7 Id:1");
}

TEST(LocationIdTest, NumberValueIsChapterPlusLevel) {
    // The sum is not unique: both 2, 5 and 5, 2 give 7.
    EXPECT_EQ((LocationId{2, 5}).GetNumberValue(), 7);
    EXPECT_EQ((LocationId{5, 2}).GetNumberValue(), 7);
}

TEST(TargetingTest, TargetMustBeContainedInAttackSet) {
    const auto attack = Targeting::Ground | Targeting::Troops;
    EXPECT_TRUE(CanTarget(attack, Targeting::Ground));
    EXPECT_TRUE(CanTarget(attack, Targeting::Ground | Targeting::Troops));
    // Sharing Ground is not enough, since Building lies outside the attack set.
    EXPECT_FALSE(CanTarget(attack, Targeting::Ground | Targeting::Building));
    EXPECT_TRUE(CanTarget(Targeting::None, Targeting::None));
    EXPECT_FALSE(CanTarget(Targeting::None, Targeting::Air));
}

TEST(CommerceTargetTest, OrdersByTypeThenTargetThenSubTarget) {
    using Game::Commerce::CommerceTarget;
    using Game::Commerce::ProductType;
    const CommerceTarget a{ProductType::Coins, 5, 100};
    EXPECT_LT(a.CompareTo({ProductType::Gems, 0, 0}), 0);
    // The target decides, 5 against 4, before the sub targets 100 and 999 are looked at.
    EXPECT_GT(a.CompareTo({ProductType::Coins, 4, 999}), 0);
    EXPECT_LT(a.CompareTo({ProductType::Coins, 5, 101}), 0);
    EXPECT_EQ(a.CompareTo(a), 0);
}

TEST(CurrencyTest, TextNamesAndEmptiness) {
    using namespace Game::Currency;
    EXPECT_EQ(AsString(CurrencyType::SummonSpecial), "summon_special");
    EXPECT_FALSE(AsString(CurrencyType::None).has_value());
    // Emptiness goes by the type, not by the count.
    EXPECT_TRUE((PlayerCurrency{CurrencyType::None, 5}).IsEmpty());
    EXPECT_FALSE(PlayerCurrency::Coins(0).IsEmpty());
    EXPECT_EQ(mox::core::EnumName(CurrencyType::Gems), "Gems");
}
