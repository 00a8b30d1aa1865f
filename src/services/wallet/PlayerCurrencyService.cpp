/*
 * Keeps the player's balances by editing the live record and announcing each successful deposit or
 * non-zero withdrawal with CurrencyChanged. Balance maps a currency type to its stored number, and
 * the reads, checks and changes of counted currencies go through it. Units are the exception:
 * depositing one adds a troop to the owned units, and they have no balance to read or withdraw.
 * Messages go out after the record has changed, so handlers see the new state.
 */
#include "services/wallet/PlayerCurrencyService.h"

#include <algorithm>

namespace Game::Services {

using Shared::Entities::PlayerData::UnitData;
using Shared::Entities::PlayerData::UnitUnlockedState;
using UnitType = Shared::Entities::Game::UnitType;

PlayerCurrencyService::PlayerCurrencyService(PlayerDataStore& store,
                                             Runtime::IPublisher<CurrencyChanged>& changedPublisher,
                                             Runtime::IPublisher<UnlockedNewUnit>& unitPublisher)
    : _store(store), _changedPublisher(changedPublisher), _unitPublisher(unitPublisher) {}

// Returns a pointer into the live record, so callers change the balance by writing through it.
// Null means there is nothing to count: no currencies are loaded, or the type is Unit or None.
std::int64_t* PlayerCurrencyService::Balance(CurrencyType type) const {
    const auto& record = _store.PlayerData();
    if (!record || !record->Currencies) return nullptr;
    auto& balances = *record->Currencies;
    switch (type) {
    case CurrencyType::Coins:
        return &balances.Coins;
    case CurrencyType::Cups:
        return &balances.Cups;
    case CurrencyType::Gems:
        return &balances.Gems;
    case CurrencyType::SummonRegular:
        return &balances.SummonRegular;
    case CurrencyType::SummonSpecial:
        return &balances.SummonSpecial;
    case CurrencyType::Energy:
        return &balances.Energy;
    case CurrencyType::Unit:
    case CurrencyType::None:
        break;
    }
    return nullptr;
}

// A type without a balance reads as 0, the same as an empty one.
std::int64_t PlayerCurrencyService::GetCount(CurrencyType currencyType) const {
    const std::int64_t* balance = Balance(currencyType);
    return balance ? *balance : 0;
}

// A zero count passes only with an ID, since the ID alone can name what is granted: a Unit with ID
// 12 and count 0 is a valid deposit, while 0 Coins without an ID is not.
bool PlayerCurrencyService::CanDeposit(const CurrencyOperation& operation) {
    // A negative count is never a deposit, not even with an ID: it would take money away.
    const PlayerCurrency& currency = operation.Currency;
    return currency.Count > 0 || (currency.Count == 0 && currency.ID != 0);
}

bool PlayerCurrencyService::TryDeposit(const CurrencyOperation& operation) {
    if (!CanDeposit(operation)) return false;
    return Deposit(operation);
}

bool PlayerCurrencyService::TryDeposit(const PlayerCurrency& currency,
                                       const CurrencyOperationContext& context) {
    return TryDeposit(CurrencyOperation(context, currency));
}

bool PlayerCurrencyService::TryDeposit(CurrencyType type, std::int64_t count,
                                       const CurrencyOperationContext& context) {
    if (count <= 0) return false;
    return TryDeposit(CurrencyOperation(context, PlayerCurrency(type, count)));
}

// Does not look at the sign of the count itself; TryDeposit has to run CanDeposit first. For a
// Unit the count is ignored, and one troop is added whatever it says.
bool PlayerCurrencyService::Deposit(const CurrencyOperation& operation) {
    const PlayerCurrency& currency = operation.Currency;
    const auto& record = _store.PlayerData();
    if (!record) return false;
    if (currency.Type == CurrencyType::Unit) {
        if (!record->Units) record->Units.emplace();
        auto& units = *record->Units;
        const bool owned = std::ranges::any_of(units, [&](const UnitData& unit) {
            return unit.Type == UnitType::Troop && unit.Id == currency.ID;
        });
        // A troop already owned is refused before anything is changed or published, so the caller
        // can tell a duplicate from a new unit by the false result.
        if (owned) return false;
        const UnitData granted{.Id = currency.ID,
                               .Type = UnitType::Troop,
                               .Upgrade = 1,
                               .UnlockedState = UnitUnlockedState::New};
        units.push_back(granted);
        // The unit is already in the record here, so a handler that looks it up will find it.
        // CurrencyChanged follows as a second message for the same deposit.
        _unitPublisher.Publish(UnlockedNewUnit{.Unit = granted});
    } else {
        std::int64_t* balance = Balance(currency.Type);
        if (!balance) return false;
        *balance = Game::Currency::SaturatingAdd(*balance, currency.Count);
    }
    // For a Unit the count after the operation is 0, because GetCount finds no balance for that
    // type.
    _changedPublisher.Publish(CurrencyChanged{.Operation = operation,
                                              .AfterOperation = {currency.Type, GetCount(currency.Type)},
                                              .OperationType = CurrencyChanged::Type::Deposit});
    return true;
}

// A zero count passes for any type that has a balance. Units fail at every count, as Balance
// returns null for them.
bool PlayerCurrencyService::CanWithdraw(const PlayerCurrency& currency) const {
    // A negative withdrawal would pay the player (a level without a price costs −1).
    if (currency.Count < 0) return false;
    const std::int64_t* balance = Balance(currency.Type);
    return balance && *balance >= currency.Count;
}

bool PlayerCurrencyService::CanWithdraw(const CurrencyOperation& operation) const {
    return CanWithdraw(operation.Currency);
}

// Collects the shortfall instead of stopping at the first entry that cannot be paid. With 120 Gems
// against a price of 300, the missing list gets 180 Gems. The list is reset first, so a result
// left from an earlier call cannot pass for a shortfall.
bool PlayerCurrencyService::CanWithdraw(const QuickCurrencyCollection& collection,
                                        std::optional<std::vector<PlayerCurrency>>& missing) const {
    missing.reset();
    if (collection.Currencies() == nullptr) return true;
    for (const PlayerCurrency& entry : *collection.Currencies()) {
        if (CanWithdraw(entry)) continue;
        if (!missing) missing.emplace();
        missing->emplace_back(entry.Type,
                              Game::Currency::SaturatingSubtract(entry.Count, GetCount(entry.Type)));
    }
    return !missing;
}

// CanWithdraw has established that the balance exists and that the count lies between 0 and the
// balance, so the pointer needs no check and the subtraction cannot go below zero.
bool PlayerCurrencyService::TryWithdraw(const CurrencyOperation& operation) {
    if (!CanWithdraw(operation)) return false;
    const PlayerCurrency& currency = operation.Currency;
    std::int64_t* balance = Balance(currency.Type);
    *balance -= currency.Count;
    // A free purchase succeeds without a message, since no balance changed.
    if (currency.Count == 0) return true;
    _changedPublisher.Publish(CurrencyChanged{.Operation = operation,
                                              .AfterOperation = {currency.Type, *balance},
                                              .OperationType = CurrencyChanged::Type::Withdraw});
    return true;
}

} // namespace Game::Services
