#pragma once
/// Picks the campaign opponent row of a level: the battle set-up and the bot must pick the same.
/// While the player has already attempted the current level they take the lowest difficulty,
/// otherwise the highest.
#include "config/CampaignRecords.h"
#include "config/RowRange.h"

namespace Game::Configs::Player {

struct LevelBotConfigMethods {
    /// The first row of the highest LevelDifficulty above 0, else the range's first row; null for
    /// an empty range.
    static const LevelBotConfig*
    TryFindLevelWithHighestDifficulty(const Game::Config::RowRange<LevelBotConfig>& levels);
    /// The first row of the lowest LevelDifficulty; null for an empty range.
    static const LevelBotConfig*
    TryFindLevelWithLowestDifficulty(const Game::Config::RowRange<LevelBotConfig>& levels);
};

} // namespace Game::Configs::Player
