#pragma once
/// Builds the start command of a battle from the configuration and the live player record: the
/// player's side from the current deck, the owned upgrade levels, the base-upgrade table and the
/// research level; the opponent's side from the campaign level's bot row or the arena opponent's
/// row; the lane from the level's row. The battle flow asks for a command (through the runner) and
/// starts no battle when none comes back.
///
/// Opponent units cost no energy and have no spawn cooldown: their pace is entirely the bot's spawn
/// rules and their unit cap. Stats are in the configuration's units (seconds, lane units, hit
/// points, energy points). Stateless apart from its collaborators; main thread only.
#include "battle/simulation/Simulation.h"
#include "battle/simulation/StartGameCommand.h"
#include "battle/simulation/UnitData.h"
#include "config/MemoryDatabase.h"
#include "playerdata/PlayerDataStore.h"
#include "services/alerts/AlertService.h"
#include "services/config/GameConfigService.h"
#include "services/config/LevelDataService.h"
#include "services/research/ResearchService.h"
#include "services/units/DeckService.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Game::Battle {

/// The campaign opponent row of `location`, chosen as the set-up and the bot must both choose it:
/// the easiest row once the player has attempted the level, the hardest on a first attempt. Null
/// when the level has no bot row.
[[nodiscard]] const Game::Configs::Player::LevelBotConfig*
FindCampaignOpponent(const Game::Config::MemoryDatabase& database,
                     const Shared::Entities::PlayerData::PlayerData* player,
                     Shared::Entities::Game::LocationId location);
/// The arena opponent row with that id, or null.
[[nodiscard]] const Game::Configs::Player::FakePvpConfig*
FindArenaOpponent(const Game::Config::MemoryDatabase& database, std::int32_t opponentId);

class BattleSetup final {
public:
    using StartGameCommand = Shared::Simulation::Commands::StartGameCommand;
    using GamePlayerSetup = Shared::Simulation::Commands::GamePlayerSetup;
    using UnitSpawnSetup = Shared::Simulation::Entities::UnitSpawnSetup;
    using UnitData = Shared::Simulation::Entities::UnitData;
    using UnitConfigId = Shared::Simulation::Commands::UnitConfigId;
    using LocationId = Shared::Entities::Game::LocationId;

    /// The lane of a location without a level row.
    static constexpr Shared::Simulation::Simulation::MapSettings DefaultMap{
        .MapSize = 40, .BaseOffset = 4, .TroopOffset = 7};
    /// Energy at the start of every arena battle and of the campaign's first level.
    static constexpr std::int32_t StarterEnergy = 50;
    /// How far a stunning hit pushes a troop or a general back; bases do not move.
    static constexpr double KickBackDistance = 1.5;

    BattleSetup(Game::Services::GameConfigService& gameConfig,
                Game::Services::PlayerData::PlayerDataStore& playerData, Game::Services::DeckService& decks,
                Game::Services::ResearchService& research, Game::Services::LevelDataService& levels,
                Game::Services::AlertService& alerts);

    /// A campaign battle at `locationId`; null when a side cannot be built.
    [[nodiscard]] std::shared_ptr<StartGameCommand> GetBotStartGameCommand(LocationId locationId);
    /// An arena battle against the opponent row `opponentId` on the lane of `opponentLocationId`;
    /// the caller adds the arena's PvpAdditionalData. Null when a side cannot be built.
    [[nodiscard]] std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(std::int32_t opponentId,
                           Game::Configs::Player::OpponentLocationId opponentLocationId);

    /// The player's side. Null without a current deck, without a troop in it (which the player is
    /// told), without an owned base or without base levels. Troops that cannot be built are left out
    /// and the rest stay in slot order, so a spawn's index counts only the troops that are there; a
    /// general that cannot be built leaves the side without one.
    [[nodiscard]] std::shared_ptr<GamePlayerSetup> GetPlayerSetup(bool pvp);
    [[nodiscard]] Shared::Simulation::Simulation::MapSettings GetMapSettings(LocationId locationId) const;

    struct BotSide {
        std::shared_ptr<GamePlayerSetup> Setup;
        std::int32_t Difficulty = 0;
    };
    /// The campaign bot's side, without a general; nullopt when the level has no bot row.
    [[nodiscard]] std::optional<BotSide> GetBotSetup(LocationId locationId) const;
    /// The arena opponent's side; its general always fires the Gunner ability. Null without the row.
    [[nodiscard]] std::shared_ptr<GamePlayerSetup> GetBotSetup(std::int32_t opponentId) const;

    /// A player unit at an upgrade level, from its unit and upgrade rows; nullopt when either row
    /// is missing or the type is not Building, Troop or General.
    [[nodiscard]] std::optional<UnitSpawnSetup> GetUnitSpawnSetup(UnitConfigId id) const;
    [[nodiscard]] std::optional<UnitData> GetUnitData(UnitConfigId configId) const;
    /// An opponent unit, stat for stat from its row.
    [[nodiscard]] static UnitSpawnSetup
    GetEnemyUnitSpawnSetup(const Game::Configs::Player::EnemyUnitData& enemy);
    /// Every base level in table order: entry i is level i.
    [[nodiscard]] std::vector<Shared::Simulation::BaseUpgrade> GetBaseUpgrades() const;

private:
    [[nodiscard]] const Game::Config::MemoryDatabase& Database() const { return _gameConfig.Database(); }
    [[nodiscard]] static std::shared_ptr<GamePlayerSetup>
    BotSideOf(const Game::Configs::Player::EnemyUnitData& building,
              const std::vector<Game::Configs::Player::EnemyUnitData>& units, bool upgradeVisuals);

    Game::Services::GameConfigService& _gameConfig;
    Game::Services::PlayerData::PlayerDataStore& _playerData;
    Game::Services::DeckService& _decks;
    Game::Services::ResearchService& _research;
    Game::Services::LevelDataService& _levels;
    Game::Services::AlertService& _alerts;
};

} // namespace Game::Battle
