// Decks keep their filled slots packed at the front and always show the owned units' current
// records; the unit service answers and marks newly unlocked units.
#include "ServicesTesting.h"
#include "services/units/DeckService.h"
#include "services/units/UnitService.h"

namespace Game::Services::Testing {
namespace {

// Addresses the deck the fixture fills, the first one in the new player's record.
const DeckAddress Main{1, Records::DeckType::Main};
using State = Records::UnitUnlockedState;

class DeckTest : public ServiceTest {
protected:
    // The base class has already created the player, so the record can be filled here. A deck has
    // eight slots, and an empty one is a default UnitData whose Id reads as 0. The general is not
    // set because the new player's deck already names general 1, which the status and refresh
    // tests rely on.
    DeckTest() {
        Own({Troop(1), Troop(2), Troop(3), General(1)});
        Player().DeckData->Decks->front().Units = std::vector{Troop(1),
                                                              Troop(2),
                                                              Troop(3),
                                                              Records::UnitData{},
                                                              Records::UnitData{},
                                                              Records::UnitData{},
                                                              Records::UnitData{},
                                                              Records::UnitData{}};
    }
    // Reads the record directly, without the refresh that GetDeckByAddress performs, so a test can
    // see what is really stored.
    std::vector<Records::UnitData>& StoredSlots() { return *Player().DeckData->Decks->front().Units; }
    // Goes through the service and dereferences its answer unchecked, so it suits tests in which
    // the Main deck exists.
    std::vector<std::int32_t> Ids() {
        std::vector<std::int32_t> ids;
        const auto deck = decks.GetDeckByAddress(Main);
        for (const auto& slot : deck->Units)
            ids.push_back(slot.Id);
        return ids;
    }

    DeckService decks{store};
    UnitService units{store};
};

TEST_F(DeckTest, RemovingASlotMovesTheLaterOnesForward) {
    EXPECT_TRUE(decks.TryRemoveUnitFromDeck(Main, 0));
    EXPECT_EQ(Ids(), (std::vector{2, 3, 0, 0, 0, 0, 0, 0}));

    // Fills the slots with 1, 2, 3, 1, 2, 3, 1, 2. The same troop may stand in several slots, and
    // adding to a filled slot replaces its unit.
    for (std::int32_t slot = 0; slot < 8; ++slot)
        ASSERT_TRUE(decks.TryAddUnitToDeck(Main, slot, Troop(1 + slot % 3)));
    EXPECT_TRUE(decks.IsCurrentDeckFull());
    EXPECT_TRUE(decks.TryRemoveUnitFromDeck(Main, 7));
    EXPECT_EQ(Ids(), (std::vector{1, 2, 3, 1, 2, 3, 1, 0}));
    EXPECT_FALSE(decks.IsCurrentDeckFull());
}

TEST_F(DeckTest, OnlyOwnedUnitsGoIntoADeckAndOnlyIntoItsSlots) {
    // Each call breaks one rule: troop 9 and general 5 are not owned, slots 8 and -1 lie outside 0
    // to 7, and no deck has number 2 or type None. A refused call leaves the slot as it was.
    EXPECT_FALSE(decks.TryAddUnitToDeck(Main, 3, Troop(9)));
    EXPECT_EQ(StoredSlots()[3], Records::UnitData{});
    EXPECT_FALSE(decks.TryAddUnitToDeck(Main, 8, Troop(1)));
    EXPECT_FALSE(decks.TryAddUnitToDeck(Main, -1, Troop(1)));
    EXPECT_FALSE(decks.TryRemoveUnitFromDeck(Main, 8));
    EXPECT_FALSE(decks.TryAddUnitToDeck({2, Records::DeckType::Main}, 0, Troop(1)));
    EXPECT_FALSE(decks.TryAddGeneralToDeck(Main, General(5)));
    EXPECT_FALSE(decks.GetDeckByAddress({1, Records::DeckType::None}));
}

TEST_F(DeckTest, ReadingADeckRefreshesItsCopiesFromTheOwnedUnits) {
    (*Player().Units)[1].Upgrade = 2;
    (*Player().Units)[3].Upgrade = 4;
    // The upgrades above went to owned units 1 and 3, that is troop 2 and general 1. The read must
    // copy them into the deck and also write them back to the record, so this getter changes
    // stored data.
    const auto deck = decks.GetDeckByAddress(Main);
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->Units[1].Upgrade, 2);
    EXPECT_EQ(StoredSlots()[1].Upgrade, 2) << "the stored deck holds the refreshed copy";
    EXPECT_EQ(deck->General, General(1, 4));

    // General 1 is last in the owned list, so this takes it away from the player while the deck
    // still names it.
    Player().Units->pop_back();
    EXPECT_EQ(decks.GetDeckByAddress(Main)->General, Records::UnitData{})
        << "a general not owned reads as empty";
}

TEST_F(DeckTest, CurrentDeckStatus) {
    EXPECT_EQ(decks.IsCurrentDeckEmpty(), DeckStatus::Playable);
    EXPECT_TRUE(decks.TryRemoveGeneralFromDeck(Main));
    EXPECT_EQ(decks.IsCurrentDeckEmpty(), DeckStatus::NoHero);
    EXPECT_TRUE(decks.TryAddGeneralToDeck(Main, General(1)));
    // Slot 0 is removed three times because each removal moves the remaining troops forward.
    for (int i = 0; i < 3; ++i)
        decks.TryRemoveUnitFromDeck(Main, 0);
    EXPECT_EQ(decks.IsCurrentDeckEmpty(), DeckStatus::NoTroops);

    // Choosing the deck that is already current reports false. The next call reports true although
    // no deck exists at that address, so callers cannot take it as proof of one.
    EXPECT_FALSE(decks.TrySetCurrentDeck(Main));
    EXPECT_TRUE(decks.TrySetCurrentDeck({2, Records::DeckType::Main}));
    EXPECT_EQ(decks.IsCurrentDeckEmpty(), DeckStatus::NoTroops) << "no deck has the address";
    EXPECT_FALSE(decks.IsCurrentDeckFull());
}

TEST_F(DeckTest, GetOrCreateAddsAnEmptyDeck) {
    const DeckAddress second{2, Records::DeckType::Main};
    const DeckContents created = decks.GetOrCreateDeck(second);
    EXPECT_EQ(created.General, Records::UnitData{});
    ASSERT_EQ(Player().DeckData->Decks->size(), 2u);
    EXPECT_EQ(Player().DeckData->Decks->back().Units->size(), 8u);
    // The add test sees this address refused; it works here because GetOrCreateDeck has stored the
    // deck.
    EXPECT_TRUE(decks.TryAddUnitToDeck(second, 0, Troop(2)));
    EXPECT_EQ(decks.GetOrCreateDeck(second).Units[0], Troop(2));
}

TEST_F(DeckTest, NewUnitsAreFoundAndMarked) {
    EXPECT_FALSE(units.TryGetNewUnlockedUnit());
    // Troop 5 and general 5 share an id, so a lookup by id alone could confuse them. Shown does
    // not count as new; troop 6 is the first unit that does.
    Own({Troop(5, 1, State::Shown), Troop(6, 1, State::New), General(5)});
    EXPECT_EQ(units.TryGetNewUnlockedUnit(), Troop(6, 1, State::New));
    EXPECT_FALSE(units.GetNewUnitFromCurrency({CurrencyType::Unit, 1, 5})) << "troop 5 was shown already";
    EXPECT_TRUE(units.GetNewUnitFromCurrency({CurrencyType::Unit, 1, 6}));
    EXPECT_FALSE(units.GetNewUnitFromCurrency({CurrencyType::Coins, 1, 6}));

    // Troop(6) carries the state Seen while the stored unit is New, so the unit must be found
    // without comparing states.
    units.SetUnitUnlockState(Troop(6), State::Seen);
    EXPECT_EQ((*Player().Units)[1], Troop(6, 1, State::Seen));
    EXPECT_FALSE(units.TryGetNewUnlockedUnit());
}

} // namespace
} // namespace Game::Services::Testing
