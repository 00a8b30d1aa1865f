#pragma once
/// Edits the player's decks (eight troop slots and one general each) and answers whether the
/// current deck can be played. Works in place on the live record; reading a deck refreshes its
/// slot copies from the owned units, so a deck always shows the current upgrade of its units.
/// A slot is empty when its unit's Type is None. Main thread only.
#include "playerdata/PlayerDataStore.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Game::Services {

using Shared::Entities::PlayerData::DeckAddress;
using OwnedUnit = Shared::Entities::PlayerData::UnitData;

enum class DeckStatus : std::int32_t {
    NoTroops = 0,
    NoHero = 1,
    Playable = 2
};

/// A deck as read: its eight slots (copies) and its general (the owned record or empty).
struct DeckContents {
    static constexpr std::size_t SlotCount = 8;
    std::array<OwnedUnit, SlotCount> Units{};
    OwnedUnit General;
};

class DeckService final {
public:
    explicit DeckService(Game::Services::PlayerData::PlayerDataStore& store) : _store(store) {}

    /// The first owned unit with that type and id.
    [[nodiscard]] std::optional<OwnedUnit> TryGetUnitData(Shared::Entities::Game::UnitType type,
                                                          std::int32_t id) const;

    /// The first deck with the address, after writing the owned records of its owned slots and
    /// general back into it; nullopt when no deck has the address. The general is empty when its
    /// slot is empty or its unit is not owned; slots whose unit is not owned stay as stored.
    std::optional<DeckContents> GetDeckByAddress(DeckAddress address);
    /// As GetDeckByAddress, adding an empty deck with the address when there is none.
    DeckContents GetOrCreateDeck(DeckAddress address);

    /// Puts the owned record of `unit` into slot `index`; false when no deck has the address, the
    /// unit is not owned or the index is not a slot (0 to 7).
    bool TryAddUnitToDeck(DeckAddress address, std::int32_t index, const OwnedUnit& unit);
    bool TryAddGeneralToDeck(DeckAddress address, const OwnedUnit& unit);
    /// Empties slot `index` and moves the later slots one place forward, so filled slots stay
    /// packed at the front; false when no deck has the address or the index is not a slot.
    bool TryRemoveUnitFromDeck(DeckAddress address, std::int32_t index);
    bool TryRemoveGeneralFromDeck(DeckAddress address);
    /// False when the address is already the current deck (its existence is not checked).
    bool TrySetCurrentDeck(DeckAddress address);

    /// NoTroops without a current deck or without a filled slot; otherwise Playable when the
    /// deck's general is an owned general, else NoHero.
    DeckStatus IsCurrentDeckEmpty();
    /// True when the current deck exists and none of its slots is empty.
    bool IsCurrentDeckFull();

private:
    Shared::Entities::PlayerData::Deck* FindDeck(DeckAddress address) const;

    Game::Services::PlayerData::PlayerDataStore& _store;
};

} // namespace Game::Services
