/*
 * Starts from a default-made PlayerData and overwrites chosen members, so those not assigned keep
 * their in-class defaults.
 */
#include "playerdata/NewPlayer.h"

namespace Shared::Entities::PlayerData {

PlayerData NewPlayerRecord() {
    constexpr DeckAddress MainDeck{1, DeckType::Main};
    constexpr UnitData Building{1, UnitType::Building, 1, UnitUnlockedState::Seen};
    constexpr UnitData Troop{1, UnitType::Troop, 1, UnitUnlockedState::Seen};
    constexpr UnitData General{1, UnitType::General, 1, UnitUnlockedState::Seen};
    constexpr int DeckSlots = 8;

    PlayerData data;
    data.Currencies = pd::Currencies{.Energy = 200};
    data.Stats = pd::Stats{.Experience = 0, .Level = 1, .PvpDifficulty = 1};
    data.Units = std::vector{Building, Troop, General};

    // The parenthesised count makes eight all-zero units, which are empty slots; the next line
    // fills slot 0 and leaves slots 1 to 7 empty.
    Deck deck{.Address = MainDeck, .Units = std::vector<UnitData>(DeckSlots), .General = General};
    deck.Units->front() = Troop;
    // The vector takes a copy of deck, so the deck must be complete by now. CurrentDeck carries
    // the same address as that deck.
    data.DeckData = pd::DeckData{.CurrentDeck = MainDeck, .Decks = std::vector{deck}};

    data.Chapter = 1;
    data.Level = 1;
    data.ResearchLevel = 1;
    data.TotalLevel = 1;
    // A default Tutorial has no Completed list at all; here it is present and empty.
    data.TutorialData = Tutorial{.Completed = std::vector<std::string>{}};
    data.AchievementData =
        pd::AchievementData{.LastSeenProgress = 0, .ClaimedTiers = std::vector<std::int32_t>{}};
    data.FooterNotificationData = pd::FooterNotificationData{.TroopsUpgradeNotification = true};
    data.IdleData = pd::IdleData{};
    data.IapData = ::IAPData::WithEmptyLists();
    data.Identity = pd::Identity{.Name = "Player"};
    return data;
}

} // namespace Shared::Entities::PlayerData
