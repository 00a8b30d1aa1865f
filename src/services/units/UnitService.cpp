/*
 * Scans the owned units in the live record for the New state and rewrites that state in place. The
 * lookups return copies, so a caller marks a unit by passing its copy back to SetUnitUnlockState,
 * which matches on type and id.
 */
#include "services/units/UnitService.h"

#include <algorithm>

namespace Game::Services {

using Shared::Entities::PlayerData::UnitUnlockedState;
using UnitType = Shared::Entities::Game::UnitType;

std::optional<UnitService::OwnedUnit> UnitService::TryGetNewUnlockedUnit() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->Units) return std::nullopt;
    for (const OwnedUnit& unit : *record->Units)
        if (unit.UnlockedState == UnitUnlockedState::New) return unit;
    return std::nullopt;
}

std::optional<UnitService::OwnedUnit>
UnitService::GetNewUnitFromCurrency(const Game::Currency::PlayerCurrency& currency) const {
    const auto& record = _store.PlayerData();
    if (currency.Type != Game::Currency::CurrencyType::Unit || !record || !record->Units) return std::nullopt;
    const auto& units = *record->Units;
    const auto troop = std::ranges::find_if(
        units, [&](const OwnedUnit& unit) { return unit.Type == UnitType::Troop && unit.Id == currency.ID; });
    // Only the first matching troop decides; a later duplicate that is still New is not
    // considered.
    if (troop == units.end() || troop->UnlockedState != UnitUnlockedState::New) return std::nullopt;
    return *troop;
}

// The loop runs on after a match, so no duplicate stays New to be found again by
// TryGetNewUnlockedUnit.
void UnitService::SetUnitUnlockState(const OwnedUnit& unit, UnitUnlockedState state) {
    const auto& record = _store.PlayerData();
    if (!record || !record->Units) return;
    for (OwnedUnit& owned : *record->Units)
        if (owned.Id == unit.Id && owned.Type == unit.Type) owned.UnlockedState = state;
}

} // namespace Game::Services
