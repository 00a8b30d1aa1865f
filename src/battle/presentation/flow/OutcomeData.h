#pragma once
/// What the outcome screen shows when a battle has ended and its rewards have been paid.
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/PlayerData.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

namespace Game::Battle::Hud {

struct OutcomeData {
    /// The rewards paid, in configuration order; empty when the level has no reward row.
    std::vector<Game::Currency::PlayerCurrency> Rewards;
    /// The unit this battle won; all zero (type None) when it won none.
    Shared::Entities::PlayerData::UnitData UnitData;
    Game::Configs::Player::BattleOutcome Outcome = Game::Configs::Player::BattleOutcome::Unknown;
    /// The battle's location.
    Shared::Entities::Game::LocationId LevelCompleted;
    /// This win moved the campaign into the next chapter.
    bool NextChapter = false;
    Game::Battle::WarfrayType Type = Game::Battle::WarfrayType::Regular;
    // The arena panels' names and cups; the cups as decimal text.
    std::string UserName;
    std::string OpponentName;
    /// The player's cups after the rewards.
    std::string PlayerTrophies;
    std::string OpponentTrophies;
    std::int32_t OpponentAvatar = 0;

    bool operator==(const OutcomeData&) const = default;
};

} // namespace Game::Battle::Hud
