#pragma once
/// Answers the campaign-level questions of the menus, the play flow and the battle runner: is a
/// level a boss level, what energy it costs, and its configuration row. Exact lookups by
/// (chapter, level); a level without a row is no boss and has no price.
#include "services/config/GameConfigService.h"
#include "values/BattleValues.h"

#include <cstdint>

namespace Game::Services {

class LevelDataService final {
public:
    explicit LevelDataService(GameConfigService& gameConfig) : _gameConfig(gameConfig) {}

    [[nodiscard]] bool IsBossLevel(Shared::Entities::Game::LocationId location) const;
    /// The energy a battle on the level costs; −1 when the level has no row.
    [[nodiscard]] std::int32_t GetEnergyCost(Shared::Entities::Game::LocationId location) const;
    /// The level's row, or null.
    [[nodiscard]] const Game::Config::LevelConfig*
    GetLevelConfig(Shared::Entities::Game::LocationId location) const;

private:
    GameConfigService& _gameConfig;
};

} // namespace Game::Services
