/*
 * Looks up a campaign level's row by chapter and level and derives the boss flag and energy cost
 * from it.
 */
#include "services/config/LevelDataService.h"

namespace Game::Services {

const Game::Config::LevelConfig*
LevelDataService::GetLevelConfig(Shared::Entities::Game::LocationId location) const {
    return _gameConfig.Database().Get<Game::Config::LevelConfigTable>().TryFindByChapterAndLevel(
        {location.Chapter, location.Level});
}

bool LevelDataService::IsBossLevel(Shared::Entities::Game::LocationId location) const {
    const auto* row = GetLevelConfig(location);
    return row && row->BossLevel;
}

std::int32_t LevelDataService::GetEnergyCost(Shared::Entities::Game::LocationId location) const {
    const auto* row = GetLevelConfig(location);
    // The -1 keeps an unknown level apart from one that costs 0, so test for it before
    // subtracting.
    return row ? row->energyRequired : -1;
}

} // namespace Game::Services
