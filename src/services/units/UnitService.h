#pragma once
/// Answers which owned units are newly unlocked and marks them as seen. Works in place on the
/// live record; main thread only.
#include "playerdata/PlayerDataStore.h"
#include "values/Currency.h"

#include <optional>

namespace Game::Services {

class UnitService final {
public:
    using OwnedUnit = Shared::Entities::PlayerData::UnitData;

    explicit UnitService(Game::Services::PlayerData::PlayerDataStore& store) : _store(store) {}

    /// The first owned unit still New.
    [[nodiscard]] std::optional<OwnedUnit> TryGetNewUnlockedUnit() const;
    /// For a Unit currency: the first owned troop with its ID, when that troop is still New.
    [[nodiscard]] std::optional<OwnedUnit>
    GetNewUnitFromCurrency(const Game::Currency::PlayerCurrency& currency) const;
    /// Sets the state of every owned unit with the unit's type and id.
    void SetUnitUnlockState(const OwnedUnit& unit, Shared::Entities::PlayerData::UnitUnlockedState state);

private:
    Game::Services::PlayerData::PlayerDataStore& _store;
};

} // namespace Game::Services
