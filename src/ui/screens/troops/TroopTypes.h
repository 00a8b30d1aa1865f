#pragma once
/// The records that travel between the troops screen, the unit card and the troops handler. One
/// TroopSelectData belongs to each card and is shared by reference with the handler; the rest are
/// small values. Configuration rows are borrowed from the loaded database, which outlives them.
#include <cstdint>
#include <memory>

#include "config/UnitRecords.h"
#include "core/Fields.h"
#include "playerdata/PlayerData.h"

namespace Game::UI::Windows::Troops {

using OwnedUnit = Shared::Entities::PlayerData::UnitData;

/// Where a card stands; None for a unit shown only in the unit card.
enum class TroopSelectLocation : std::int32_t {
    None = 0,
    General = 1,
    CurrentDeck = 2,
    AvailableArea = 3
};

/// One card's data: the owned unit, where its card stands and what its next level costs.
class TroopSelectData {
public:
    TroopSelectData() = default;
    /// New is true while the unit has not been seen by the player.
    TroopSelectData(const OwnedUnit& unitData, TroopSelectLocation location,
                    const Game::Configs::Player::UnitConfig* unitConfig, std::int32_t upgradeCost)
        : UnitData(unitData),
          Location(location),
          UnitConfig(unitConfig),
          UpgradeCost(upgradeCost),
          New(unitData.UnlockedState != Shared::Entities::PlayerData::UnitUnlockedState::Seen) {}

    OwnedUnit UnitData;
    TroopSelectLocation Location = TroopSelectLocation::None;
    /// The card is shown selected (kept by the screen).
    bool Highlighted = false;
    bool Selected = false;
    /// The card's position in its area (kept by the screen).
    std::int32_t Index = 0;
    /// The unit's row, or null when the configuration has none.
    const Game::Configs::Player::UnitConfig* UnitConfig = nullptr;
    /// Coins for the next level; 0 at the highest level.
    std::int32_t UpgradeCost = 0;
    bool New = false;
};

using TroopSelectDataPtr = std::shared_ptr<TroopSelectData>;

/// Which units the available area lists. Only All, Troops and Heroes are offered on the screen;
/// the rest select nothing.
enum class TroopFilter : std::int32_t {
    None = 0,
    All = 1,
    Troops = 2,
    Heroes = 3,
    Ground = 4,
    Air = 5,
    Defence = 6,
    Tank = 7
};

struct FilterData {
    TroopFilter Filter = TroopFilter::None;
    bool operator==(const FilterData&) const = default;
};

/// Which part of a card or of the unit card was tapped.
enum class TroopClickResult : std::int32_t {
    None = 0,
    Troop = 1,
    TopButton = 2,
    BottomButton = 3,
    Upgrade = 4,
    Remove = 5,
    Use = 6,
    Downgrade = 7,
    Filter = 8,
    DebugUpgrade = 9
};

/// A tap on a card, with the card's data at the moment of the tap.
struct TroopClickAction {
    TroopClickResult Result = TroopClickResult::None;
    TroopSelectDataPtr TroopData;
};

/// A deck selector was tapped.
struct DeckSelected {
    std::int32_t ID = 0;
};

/// A unit's level changed (upgrade or debug downgrade): its data after the change and the row of
/// the level reached. Aliased as Handlers::TroopUpgraded.
struct TroopUpgraded {
    TroopSelectDataPtr SelectData;
    const Game::Configs::Player::UnitUpgradeConfig* Config = nullptr;
};

} // namespace Game::UI::Windows::Troops

namespace Game::UI::Handlers {
using TroopUpgraded = Game::UI::Windows::Troops::TroopUpgraded;
}

template <>
inline constexpr auto mox::core::EnumMembers<Game::UI::Windows::Troops::TroopFilter> = [] {
    using enum Game::UI::Windows::Troops::TroopFilter;
    return std::array{EnumMember{None, "None"},       EnumMember{All, "All"},
                      EnumMember{Troops, "Troops"},   EnumMember{Heroes, "Heroes"},
                      EnumMember{Ground, "Ground"},   EnumMember{Air, "Air"},
                      EnumMember{Defence, "Defence"}, EnumMember{Tank, "Tank"}};
}();
