// The wallet: every balance change, its announcement, unit grants, and the refusals that keep a
// bad amount from paying the player or taking money away.
#include "ServicesTesting.h"
#include "services/wallet/CurrencyItemsConversion.h"

#include <limits>

namespace Game::Services::Testing {
namespace {

using Game::Currency::QuickCurrencyCollection;
using Kind = CurrencyChanged::Type;
// One reason shared by the tests, compared afterwards with the context in the announcement to show
// that it is passed on unchanged.
const auto Reason = CurrencyOperationContext::UpgradeTroop(1);

class WalletTest : public ServiceTest {};

TEST_F(WalletTest, WithdrawingTheWholeBalanceSucceedsAndOneMoreIsRefused) {
    // Setting the coins this way announces nothing, so the single message counted below belongs to
    // the withdrawal.
    SetCoins(5);
    EXPECT_TRUE(wallet.TryWithdraw({Reason, PlayerCurrency::Coins(5)}));
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 0);
    ASSERT_EQ(changes.Messages.size(), 1u);
    EXPECT_EQ(changes.Messages[0].OperationType, Kind::Withdraw);
    EXPECT_EQ(changes.Messages[0].AfterOperation, PlayerCurrency::Coins(0));
    EXPECT_EQ(changes.Messages[0].Operation.Context, Reason);

    SetCoins(4);
    EXPECT_FALSE(wallet.TryWithdraw({Reason, PlayerCurrency::Coins(5)}));
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 4);
    EXPECT_EQ(changes.Messages.size(), 1u);
}

TEST_F(WalletTest, ZeroAmountsAndPseudoCurrencies) {
    SetCoins(3);
    // Zero is treated differently in the two directions: a withdrawal of nothing succeeds, a
    // deposit of nothing is refused, and neither is announced.
    EXPECT_TRUE(wallet.TryWithdraw({Reason, PlayerCurrency::Coins(0)})) << "nothing to pay is always paid";
    EXPECT_FALSE(wallet.TryDeposit(PlayerCurrency::Coins(0), Reason));
    // For these types even a zero price is refused, unlike zero coins above, so a free price does
    // not excuse a type that has no balance.
    for (const auto type : {CurrencyType::Unit, CurrencyType::None, static_cast<CurrencyType>(99)}) {
        EXPECT_FALSE(wallet.CanWithdraw(PlayerCurrency(type, 0)));
        EXPECT_FALSE(wallet.TryWithdraw({Reason, PlayerCurrency(type, 0)}));
    }
    EXPECT_FALSE(wallet.TryDeposit(PlayerCurrency(static_cast<CurrencyType>(99), 5), Reason));
    EXPECT_TRUE(changes.Messages.empty());
}

TEST_F(WalletTest, NegativeAmountsAreRefusedEitherWay) {
    SetCoins(10);
    Player().Currencies->Energy = 10;
    // A level without a row costs −1: paying it must not give the player energy.
    EXPECT_FALSE(wallet.CanWithdraw(PlayerCurrency::Energy(-1)));
    EXPECT_FALSE(wallet.TryWithdraw({Reason, PlayerCurrency::Energy(-1)}));
    // The third value is an id. It must not lead a negative amount round the check that refuses it
    // without one.
    EXPECT_FALSE(wallet.TryDeposit({CurrencyType::Coins, -5, 3}, Reason))
        << "an ID does not make it a deposit";
    EXPECT_FALSE(wallet.TryDeposit(CurrencyType::Coins, -5, Reason));
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), 10);
    EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), 10);
    EXPECT_TRUE(changes.Messages.empty());
}

TEST_F(WalletTest, BalancesHoldAtTheLargestCount) {
    SetCoins(std::numeric_limits<std::int64_t>::max() - 1);
    // The sum would pass the largest 64-bit value by 9, and signed overflow is undefined in C++.
    // The balance stops at the maximum, and the deposit still counts as successful.
    EXPECT_TRUE(wallet.TryDeposit(PlayerCurrency::Coins(10), Reason));
    EXPECT_EQ(wallet.GetCount(CurrencyType::Coins), std::numeric_limits<std::int64_t>::max());
}

TEST_F(WalletTest, EnergyHasNoCapInTheWallet) {
    // The fixture starts the player with 200 energy, so the deposit of 500 has to give exactly
    // 700.
    EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), 200);
    EXPECT_TRUE(wallet.TryDeposit(PlayerCurrency::Energy(500), CurrencyOperationContext::AdReward()));
    EXPECT_EQ(wallet.GetCount(CurrencyType::Energy), 700);
    EXPECT_EQ(changes.Messages.back().AfterOperation, PlayerCurrency::Energy(700));
}

TEST_F(WalletTest, AUnitDepositGrantsOneTroopOnceAnnouncingTheUnitFirst) {
    std::vector<std::string> order;
    auto a = unlocks.Broker.Subscribe([&](const UnlockedNewUnit&) { order.push_back("unit"); });
    auto b = changes.Broker.Subscribe([&](const CurrencyChanged&) { order.push_back("currency"); });
    // The owned general shares id 7 with the troop to be granted, so a duplicate check that
    // compared ids alone would wrongly refuse the deposit.
    Own({General(7)});

    // The amount of 5 still grants a single troop. It is added at the end of the list in the new
    // state.
    EXPECT_TRUE(wallet.TryDeposit({CurrencyType::Unit, 5, 7}, Reason)) << "a general with the id is no troop";
    EXPECT_EQ(Player().Units->back(), Troop(7, 1, Records::UnitUnlockedState::New));
    EXPECT_EQ(Player().Units->size(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"unit", "currency"}));
    EXPECT_EQ(unlocks.Messages[0].Unit, Troop(7, 1, Records::UnitUnlockedState::New));
    // Units have no balance, so the announcement reports 0 and does not carry the id.
    EXPECT_EQ(changes.Messages[0].AfterOperation, PlayerCurrency(CurrencyType::Unit, 0));

    // The troop is owned by now, so the second deposit is refused, with no new unit and no message
    // of either kind.
    EXPECT_FALSE(wallet.TryDeposit({CurrencyType::Unit, 1, 7}, Reason));
    EXPECT_EQ(Player().Units->size(), 2u);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(wallet.GetCount(CurrencyType::Unit), 0);
}

TEST_F(WalletTest, SubscribersSeeTheNewBalance) {
    // Starting at -1 separates a subscriber that was not called from one that read a balance of 0.
    // Reading 30 shows that the record is changed before the message goes out.
    std::int64_t seen = -1;
    auto s =
        changes.Broker.Subscribe([&](const CurrencyChanged&) { seen = wallet.GetCount(CurrencyType::Gems); });
    EXPECT_TRUE(wallet.TryDeposit(CurrencyType::Gems, 30, Reason));
    EXPECT_EQ(seen, 30);
}

TEST_F(WalletTest, AListIsPayableWhenEachEntryIsOnItsOwn) {
    SetCoins(10);
    const std::vector prices{PlayerCurrency::Coins(6), PlayerCurrency::Coins(6), PlayerCurrency::Gems(3)};
    std::optional<std::vector<PlayerCurrency>> missing;
    // Each 6 is compared with the full 10 coins, so neither entry is reported although together
    // they need 12. Callers that pay a whole list cannot take a positive answer as proof that the
    // sum is covered.
    EXPECT_FALSE(wallet.CanWithdraw(QuickCurrencyCollection(&prices), missing));
    EXPECT_EQ(missing, std::vector{PlayerCurrency::Gems(3)}) << "entries are not summed per type";

    const std::vector affordable{PlayerCurrency::Coins(10)};
    // `missing` still holds the gems from the previous call. A payable list has to clear it, so
    // callers can reuse the same variable.
    EXPECT_TRUE(wallet.CanWithdraw(QuickCurrencyCollection(&affordable), missing));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(wallet.CanWithdraw(QuickCurrencyCollection(), missing));
}

TEST_F(WalletTest, SavedCurrencyItemsConvertBothWays) {
    const std::vector currencies{PlayerCurrency::Gems(3), PlayerCurrency(CurrencyType::Unit, 1, 4)};
    std::vector<::CurrencyItems> items;
    ConvertToCurrencyItems(currencies, items);
    // Each item reads type, count, id: gems are type 4 with count 3 and no id, and the unit is
    // type 3 with count 1 and id 4. The literal numbers pin the stored form, so renumbering the
    // currency types would fail here.
    EXPECT_EQ(items, (std::vector<::CurrencyItems>{{4, 3, 0}, {3, 1, 4}}));
    std::vector<PlayerCurrency> back;
    ConvertToCurrencies(items, back);
    EXPECT_EQ(back, currencies);
}

} // namespace
} // namespace Game::Services::Testing
