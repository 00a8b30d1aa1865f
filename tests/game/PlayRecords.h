#pragma once
/// Prepared records for the end-to-end games.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerdata/NewPlayer.h"

namespace Game::Testing {

/// The names of all the tutorials.
inline const std::vector<std::string>& EveryTutorial() {
    static const std::vector<std::string> names{
        "tutorial_welcome",          "tutorial_first_level",    "tutorial_summon",
        "tutorial_use_new_troop",    "tutorial_upgrade_troops", "tutorial_afk_income",
        "tutorial_achievement_road", "tutorial_arena",          "tutorial_arena_suggestion",
        "tutorial_upgrade_reminder", "tutorial_fusion_upgrade", "tutorial_summon_next",
        "tutorial_upgrade_next",     "tutorial_upgrade_next2"};
    return names;
}

/// A player past the first run: the intro seen, consent given and every tutorial completed, so
/// that nothing but what a test plays stands between its taps.
inline Shared::Entities::PlayerData::PlayerData PastTheFirstRun() {
    namespace pd = Shared::Entities::PlayerData;
    pd::PlayerData record = pd::NewPlayerRecord();
    record.IntroCompleted = true;
    record.Stats->PrivacyPolicyAccepted = true;
    record.TutorialData = pd::Tutorial{EveryTutorial()};
    return record;
}

/// `record` with an army: the base and the general at `upgrade`, troops 1 to `troops` owned at
/// `upgrade`, as many of them as it holds in the first deck, and the general leading it.
inline Shared::Entities::PlayerData::PlayerData WithArmy(Shared::Entities::PlayerData::PlayerData record,
                                                         std::int32_t troops, std::int32_t upgrade) {
    namespace pd = Shared::Entities::PlayerData;
    const auto owned = [upgrade](std::int32_t id, pd::UnitType type) {
        return pd::UnitData{
            .Id = id, .Type = type, .Upgrade = upgrade, .UnlockedState = pd::UnitUnlockedState::Seen};
    };
    std::vector<pd::UnitData> units{owned(1, pd::UnitType::Building), owned(1, pd::UnitType::General)};
    pd::Deck& deck = record.DeckData->Decks->front();
    deck.General = units[1];
    for (std::int32_t id = 1; id <= troops; ++id) {
        units.push_back(owned(id, pd::UnitType::Troop));
        if (static_cast<std::size_t>(id) <= deck.Units->size())
            (*deck.Units)[static_cast<std::size_t>(id - 1)] = units.back();
    }
    record.Units = units;
    return record;
}

/// The troop ids of a record's current deck (as the game's `record` command answers it), slot by
/// slot, 0 for an empty slot.
inline std::vector<int> DeckIds(const nlohmann::json& record) {
    constexpr int TroopType = 2;
    const nlohmann::json& decks = record["DeckData"];
    const int current = decks["CurrentDeck"]["Id"];
    for (const nlohmann::json& deck : decks["Decks"])
        if (deck["Address"]["Id"] == current) {
            std::vector<int> ids;
            for (const nlohmann::json& slot : deck["Units"])
                ids.push_back(slot["Type"] == TroopType ? slot["Id"].get<int>() : 0);
            return ids;
        }
    return {};
}

} // namespace Game::Testing
