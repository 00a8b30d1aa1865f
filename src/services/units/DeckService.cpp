/*
 * Every operation starts by finding the deck in the player's live record, so edits land there
 * directly and nothing in this code asks the store to save. A unit handed in by a caller, or
 * already stored in a slot, serves only as a type and id key; the data written to a deck comes
 * from the owned units. Reading a deck therefore also writes to it, and the two status checks at
 * the end rely on that refreshed reading. Operations that index slots first pad the deck to its
 * full slot count.
 */
#include "services/units/DeckService.h"

#include <algorithm>

namespace Game::Services {

using Shared::Entities::PlayerData::Deck;
using UnitType = Shared::Entities::Game::UnitType;

namespace {
// Slots run from 0 to 7, so -1 and 8 are both refused.
bool IsSlot(std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < DeckContents::SlotCount;
}

void EnsureSlots(Deck& deck) {
    if (!deck.Units) deck.Units.emplace();
    // Decks always have eight slots; an older or damaged record is padded, never trusted.
    if (deck.Units->size() < DeckContents::SlotCount) deck.Units->resize(DeckContents::SlotCount);
}
} // namespace

// The pointer leads into the record's own vector, so writing through it edits the stored deck. It
// must not be kept across a call that may add a deck, because growing the vector can move its
// elements.
Deck* DeckService::FindDeck(DeckAddress address) const {
    const auto& record = _store.PlayerData();
    if (!record || !record->DeckData || !record->DeckData->Decks) return nullptr;
    auto& decks = *record->DeckData->Decks;
    const auto found = std::ranges::find_if(decks, [&](const Deck& deck) { return deck.Address == address; });
    return found == decks.end() ? nullptr : &*found;
}

// Hands out a copy: changing the result leaves the owned unit as it was.
std::optional<OwnedUnit> DeckService::TryGetUnitData(Shared::Entities::Game::UnitType type,
                                                     std::int32_t id) const {
    const auto& record = _store.PlayerData();
    if (!record || !record->Units) return std::nullopt;
    const auto& units = *record->Units;
    const auto found = std::ranges::find_if(
        units, [&](const OwnedUnit& unit) { return unit.Id == id && unit.Type == type; });
    if (found == units.end()) return std::nullopt;
    return *found;
}

std::optional<DeckContents> DeckService::GetDeckByAddress(DeckAddress address) {
    Deck* deck = FindDeck(address);
    if (!deck) return std::nullopt;
    EnsureSlots(*deck);
    DeckContents contents;
    for (std::size_t i = 0; i < deck->Units->size(); ++i) {
        OwnedUnit& slot = (*deck->Units)[i];
        // An owned unit's record replaces the stored slot before the slot is copied out. A slot
        // saved at upgrade 2 whose unit is now at upgrade 5 reads as 5, and the deck itself holds
        // 5 from then on.
        if (slot.Type != UnitType::None)
            if (const auto owned = TryGetUnitData(slot.Type, slot.Id)) slot = *owned;
        if (i < DeckContents::SlotCount) contents.Units[i] = slot;
    }
    // A general that is no longer owned stays in the stored deck but is left out of the result,
    // which is why IsCurrentDeckEmpty reports NoHero for it.
    if (deck->General.Type != UnitType::None) {
        if (const auto owned = TryGetUnitData(deck->General.Type, deck->General.Id)) {
            deck->General = *owned;
            contents.General = *owned;
        }
    }
    return contents;
}

DeckContents DeckService::GetOrCreateDeck(DeckAddress address) {
    if (auto contents = GetDeckByAddress(address)) return *contents;
    auto& record = *_store.PlayerData();
    if (!record.DeckData) record.DeckData.emplace();
    if (!record.DeckData->Decks) record.DeckData->Decks.emplace();
    Deck created{.Address = address, .Units = std::vector<OwnedUnit>(DeckContents::SlotCount), .General = {}};
    record.DeckData->Decks->push_back(std::move(created));
    // The new deck holds nothing but default units, so default contents describe it without a
    // second read.
    return {};
}

bool DeckService::TryAddUnitToDeck(DeckAddress address, std::int32_t index, const OwnedUnit& unit) {
    Deck* deck = FindDeck(address);
    if (!deck || !IsSlot(index)) return false;
    const auto owned = TryGetUnitData(unit.Type, unit.Id);
    if (!owned) return false;
    // Padding waits until all checks have passed, so a refused unit leaves the deck untouched, and
    // it must precede the indexing below.
    EnsureSlots(*deck);
    (*deck->Units)[static_cast<std::size_t>(index)] = *owned;
    return true;
}

bool DeckService::TryAddGeneralToDeck(DeckAddress address, const OwnedUnit& unit) {
    Deck* deck = FindDeck(address);
    if (!deck) return false;
    const auto owned = TryGetUnitData(unit.Type, unit.Id);
    if (!owned) return false;
    deck->General = *owned;
    return true;
}

bool DeckService::TryRemoveUnitFromDeck(DeckAddress address, std::int32_t index) {
    Deck* deck = FindDeck(address);
    if (!deck || !IsSlot(index)) return false;
    EnsureSlots(*deck);
    auto& slots = *deck->Units;
    const auto at = slots.begin() + index;
    // Removing index 2 from A B C D E gives A B D E, then clears the last slot, which would
    // otherwise keep a duplicate. For the last index the moved range is empty and only the
    // clearing takes effect.
    std::move(at + 1, slots.end(), at);
    slots.back() = OwnedUnit{};
    return true;
}

bool DeckService::TryRemoveGeneralFromDeck(DeckAddress address) {
    Deck* deck = FindDeck(address);
    if (!deck) return false;
    deck->General = OwnedUnit{};
    return true;
}

bool DeckService::TrySetCurrentDeck(DeckAddress address) {
    const auto& record = _store.PlayerData();
    if (!record) return false;
    // The deck data is created before the comparison, so it exists afterwards even when the call
    // returns false.
    if (!record->DeckData) record->DeckData.emplace();
    if (record->DeckData->CurrentDeck == address) return false;
    record->DeckData->CurrentDeck = address;
    return true;
}

DeckStatus DeckService::IsCurrentDeckEmpty() {
    const auto& record = _store.PlayerData();
    if (!record || !record->DeckData) return DeckStatus::NoTroops;
    const auto deck = GetDeckByAddress(record->DeckData->CurrentDeck);
    if (!deck) return DeckStatus::NoTroops;
    const bool anyTroop =
        std::ranges::any_of(deck->Units, [](const OwnedUnit& slot) { return slot.Type != UnitType::None; });
    // Troops are judged first: a deck lacking both troops and a general reports NoTroops, not
    // NoHero.
    if (!anyTroop) return DeckStatus::NoTroops;
    return deck->General.Type == UnitType::General ? DeckStatus::Playable : DeckStatus::NoHero;
}

// Only the troop slots count; a full deck may still lack a general.
bool DeckService::IsCurrentDeckFull() {
    const auto& record = _store.PlayerData();
    if (!record || !record->DeckData) return false;
    const auto deck = GetDeckByAddress(record->DeckData->CurrentDeck);
    return deck && std::ranges::none_of(deck->Units,
                                        [](const OwnedUnit& slot) { return slot.Type == UnitType::None; });
}

} // namespace Game::Services
