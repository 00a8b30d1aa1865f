#pragma once
/// The wallet: the only code that changes the player's balances (coins, cups, gems, the two summon
/// tickets, energy) in the live record. Every change names its reason in a CurrencyOperation and
/// is announced with CurrencyChanged; a deposit of the pseudo-currency Unit grants a troop instead
/// and announces it with UnlockedNewUnit first. Balances live in the record of PlayerDataStore;
/// the wallet keeps no state and never saves (the autosave does).
///
/// Amounts are never negative here: a negative deposit or withdrawal is refused, and a balance
/// that would pass the largest 64-bit count stays at it. Main thread only; publishing is
/// synchronous and happens after the balance has changed.
#include "playerdata/PlayerDataStore.h"
#include "runtime/MessageBroker.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Game::Services {

using Game::Currency::CurrencyOperation;
using Game::Currency::CurrencyOperationContext;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using Game::Currency::QuickCurrencyCollection;
using Game::Services::PlayerData::PlayerDataStore;

/// A balance changed. Aliased as PlayerCurrency.CurrencyChanged by the screens.
struct CurrencyChanged {
    enum class Type : std::int32_t {
        Deposit = 0,
        Withdraw = 1
    };
    /// Exactly as handed to the wallet.
    CurrencyOperation Operation;
    /// The operation's type with the balance after the change (0 for Unit), ID 0.
    PlayerCurrency AfterOperation;
    Type OperationType = Type::Deposit;
};

/// A unit was granted. The wallet fills only Unit; the unlock flow after a battle fills the rest.
struct UnlockedNewUnit {
    Shared::Entities::PlayerData::UnitData Unit;
    Game::Configs::Player::BattleOutcome Outcome = Game::Configs::Player::BattleOutcome::Unknown;
    Shared::Entities::Game::LocationId LocationId;
    bool NextChapter = false;
    Game::Battle::WarfrayType Type = Game::Battle::WarfrayType::Regular;
};

class PlayerCurrencyService final {
public:
    PlayerCurrencyService(PlayerDataStore& store, Runtime::IPublisher<CurrencyChanged>& changedPublisher,
                          Runtime::IPublisher<UnlockedNewUnit>& unitPublisher);

    /// The balance of a real currency; 0 for Unit, None and anything else.
    [[nodiscard]] std::int64_t GetCount(CurrencyType currencyType) const;

    /// Deposits when the count is positive or the ID is set (a unit grant); false and nothing
    /// happens otherwise, and for a negative count whatever the ID.
    bool TryDeposit(const CurrencyOperation& operation);
    bool TryDeposit(const PlayerCurrency& currency, const CurrencyOperationContext& context);
    bool TryDeposit(CurrencyType type, std::int64_t count, const CurrencyOperationContext& context);
    [[nodiscard]] static bool CanDeposit(const CurrencyOperation& operation);

    /// Withdraws when CanWithdraw holds; a count of 0 succeeds and announces nothing.
    bool TryWithdraw(const CurrencyOperation& operation);
    /// True for a real currency whose balance covers a count of 0 or more.
    [[nodiscard]] bool CanWithdraw(const CurrencyOperation& operation) const;
    [[nodiscard]] bool CanWithdraw(const PlayerCurrency& currency) const;
    /// True when each entry can be withdrawn on its own (entries are not summed per type).
    /// `missing` is set to the shortfalls, (type, count − balance), or reset when there are none.
    [[nodiscard]] bool CanWithdraw(const QuickCurrencyCollection& collection,
                                   std::optional<std::vector<PlayerCurrency>>& missing) const;

private:
    std::int64_t* Balance(CurrencyType type) const;
    bool Deposit(const CurrencyOperation& operation);

    PlayerDataStore& _store;
    Runtime::IPublisher<CurrencyChanged>& _changedPublisher;
    Runtime::IPublisher<UnlockedNewUnit>& _unitPublisher;
};

} // namespace Game::Services
