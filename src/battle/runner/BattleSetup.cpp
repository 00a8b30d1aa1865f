/*
 * Assembles the start command of a campaign or arena battle from configuration rows and the live
 * player record. Both GetBotStartGameCommand overloads take the same path: the player's side, then
 * the lane, then the opponent's side, giving up with null as soon as a side is missing. Player
 * units are looked up by type, id and upgrade level, while opponent units are copied from figures
 * held in the opponent's own row. The position of a troop in a side's Units is the index that
 * spawn commands use later, so the order has to survive every step.
 */
#include "battle/runner/BattleSetup.h"

#include "config/LevelBotConfigMethods.h"
#include "runtime/Task.h"

#include <string>

namespace Game::Battle {

using Game::Config::MemoryDatabase;
using Game::Configs::Player::EnemyUnitData;
using Game::Configs::Player::LevelBotConfigMethods;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::BaseUpgrade;
using Shared::Simulation::Commands::UnitVisualSetup;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::SpecialAbility;
using Shared::Simulation::Entities::Targeting;

namespace {

/// How the two sides are drawn: one visual family each, placed in the same vertical band.
UnitVisualSetup SideVisuals(UnitVisualType type, bool upgradeVisuals) {
    return {.Type = type,
            .TypeId = 1,
            .LowestSpawnY = -3.5,
            .HighestSpawnY = -3.0,
            .UpgradeVisuals = upgradeVisuals};
}

/// The opponent never earns or spends: one base level whose income and cap nothing reaches.
std::vector<BaseUpgrade> OpponentBaseLevels() {
    return {BaseUpgrade{.Level = 0, .CostEnergy = 0, .EnergyIncomePerSecond = 1000, .EnergyMaxCount = 1000}};
}

} // namespace

const Game::Configs::Player::LevelBotConfig*
FindCampaignOpponent(const MemoryDatabase& database, const Shared::Entities::PlayerData::PlayerData* player,
                     Shared::Entities::Game::LocationId location) {
    const auto rows = database.Get<Game::Config::LevelBotConfigTable>().FindByChapterAndLevel(
        {location.Chapter, location.Level});
    // A missing record or missing statistics counts as a first attempt. The counter is read afresh
    // on each call, so it must not change between building the side and the bot's own lookup:
    // going from 0 to 1 in between would pair the hardest row's troops with the easiest row's
    // spawn script.
    const bool retry = player && player->Stats && player->Stats->AttemptsToBeatCurrentCampaignLevel != 0;
    return retry ? LevelBotConfigMethods::TryFindLevelWithLowestDifficulty(rows)
                 : LevelBotConfigMethods::TryFindLevelWithHighestDifficulty(rows);
}

const Game::Configs::Player::FakePvpConfig* FindArenaOpponent(const MemoryDatabase& database,
                                                              std::int32_t opponentId) {
    return database.Get<Game::Config::FakePvpConfigTable>().TryFindById(opponentId);
}

BattleSetup::BattleSetup(Game::Services::GameConfigService& gameConfig,
                         Game::Services::PlayerData::PlayerDataStore& playerData,
                         Game::Services::DeckService& decks, Game::Services::ResearchService& research,
                         Game::Services::LevelDataService& levels, Game::Services::AlertService& alerts)
    : _gameConfig(gameConfig),
      _playerData(playerData),
      _decks(decks),
      _research(research),
      _levels(levels),
      _alerts(alerts) {}

std::shared_ptr<BattleSetup::StartGameCommand> BattleSetup::GetBotStartGameCommand(LocationId locationId) {
    auto left = GetPlayerSetup(false);
    if (!left) return nullptr;
    const auto map = GetMapSettings(locationId);
    auto bot = GetBotSetup(locationId);
    if (!bot) return nullptr;
    return std::make_shared<StartGameCommand>(StartGameCommand{.LocationId = locationId,
                                                               .MapSettings = map,
                                                               .Left = std::move(left),
                                                               .Right = std::move(bot->Setup),
                                                               .GameType = WarfrayType::Regular,
                                                               .LevelDifficulty = bot->Difficulty});
}

std::shared_ptr<BattleSetup::StartGameCommand>
BattleSetup::GetBotStartGameCommand(std::int32_t opponentId,
                                    Game::Configs::Player::OpponentLocationId opponentLocationId) {
    // This location only picks the lane and labels the battle; the opponent's units come from
    // opponentId alone.
    const LocationId location{opponentLocationId.Chapter, opponentLocationId.Level};
    auto left = GetPlayerSetup(true);
    if (!left) return nullptr;
    const auto map = GetMapSettings(location);
    auto right = GetBotSetup(opponentId);
    if (!right) return nullptr;
    return std::make_shared<StartGameCommand>(StartGameCommand{.LocationId = location,
                                                               .MapSettings = map,
                                                               .Left = std::move(left),
                                                               .Right = std::move(right),
                                                               .GameType = WarfrayType::Arena,
                                                               .OpponentId = opponentId});
}

std::shared_ptr<BattleSetup::GamePlayerSetup> BattleSetup::GetPlayerSetup(bool pvp) {
    const auto& record = _playerData.PlayerData();
    if (!record || !record->DeckData) return nullptr;
    const auto deck = _decks.GetDeckByAddress(record->DeckData->CurrentDeck);
    if (!deck) return nullptr;

    auto setup = std::make_shared<GamePlayerSetup>();
    bool anyTroop = false;
    // Units is packed, so its indexes are not slot numbers: slots [none, A, B, C] with no upgrade
    // row for B give Units [A, C], and C is spawned with index 1. anyTroop counts filled slots, so
    // this deck passes the check below whether or not B could be built.
    for (const auto& slot : deck->Units) {
        if (slot.Type == UnitType::None) continue;
        anyTroop = true;
        // A deck slot only ever holds troops, whatever its record says.
        if (auto troop = GetUnitSpawnSetup({.Id = slot.Id, .Type = UnitType::Troop, .Upgrade = slot.Upgrade}))
            setup->Units.push_back(std::move(*troop));
    }
    if (!anyTroop) {
        Runtime::Forget(_alerts.ShowAlert("Can't start game, deck needs at least one entry",
                                          Game::Services::AlertType::Red, true, 3.0f));
        return nullptr;
    }
    // Type is fixed to General, so the id is looked up among generals only; without both rows
    // setup->General keeps its default value.
    if (auto general = GetUnitSpawnSetup(
            {.Id = deck->General.Id, .Type = UnitType::General, .Upgrade = deck->General.Upgrade}))
        setup->General = std::move(*general);

    // Building 1 is the base. The owned record supplies only its upgrade level; its health comes
    // from the configuration row of that level.
    const auto ownedBase = _decks.TryGetUnitData(UnitType::Building, 1);
    if (!ownedBase) return nullptr;
    auto base = GetUnitSpawnSetup({.Id = 1, .Type = UnitType::Building, .Upgrade = ownedBase->Upgrade});
    if (!base) return nullptr;
    // GetUnitSpawnSetup sets no VisualAddress, so the base is given its own after it is built.
    base->VisualAddress = "player_tower_1";
    setup->MainBuilding = std::move(*base);

    setup->Upgrades = GetBaseUpgrades();
    if (setup->Upgrades.empty()) return nullptr;

    setup->UnitVisualSetup = SideVisuals(UnitVisualType::Player, true);
    // Judged by the player's campaign position, not by the battle's location. A record at chapter
    // 1, level 1 starts with 50 energy and one at chapter 1, level 2 with 0, while an arena battle
    // gives 50 at either.
    const bool firstLevel = record->Chapter == 1 && record->Level == 1;
    setup->InitialEnergy = pvp || firstLevel ? StarterEnergy : 0;
    setup->InitialBaseLevel = _research.GetBaseInitialLevel();
    // Levels are positions in setup->Upgrades. The runner reports the maximum as reached at
    // MaxBaseLevel even if the table has further entries.
    setup->MaxBaseLevel = _research.GetBaseMaxLevel();
    return setup;
}

Shared::Simulation::Simulation::MapSettings BattleSetup::GetMapSettings(LocationId locationId) const {
    const auto* level = _levels.GetLevelConfig(locationId);
    if (level == nullptr) return DefaultMap;
    return {.MapSize = static_cast<double>(level->MapSize),
            .BaseOffset = static_cast<double>(level->BaseOffset),
            .TroopOffset = static_cast<double>(level->TroopOffset)};
}

std::optional<BattleSetup::BotSide> BattleSetup::GetBotSetup(LocationId locationId) const {
    const auto* row = FindCampaignOpponent(Database(), _playerData.PlayerData().get(), locationId);
    if (row == nullptr) return std::nullopt;
    // General is left at its default: campaign opponents have none, so the runner's
    // ActivateAbility refuses for this side.
    return BotSide{.Setup = BotSideOf(row->Building, row->Units, false), .Difficulty = row->LevelDifficulty};
}

std::shared_ptr<BattleSetup::GamePlayerSetup> BattleSetup::GetBotSetup(std::int32_t opponentId) const {
    const auto* row = FindArenaOpponent(Database(), opponentId);
    if (row == nullptr) return nullptr;
    auto setup = BotSideOf(row->Building, row->Units, true);
    // GetEnemyUnitSpawnSetup copies the row's UnitType and sets no Ability, so both have to be
    // written after this call; before it they would be overwritten.
    setup->General = GetEnemyUnitSpawnSetup(row->General);
    // Every arena general is a gunner, whatever its row was written with.
    setup->General.Data.UnitType = UnitType::General;
    setup->General.Data.Ability = SpecialAbility::Gunner;
    return setup;
}

std::shared_ptr<BattleSetup::GamePlayerSetup> BattleSetup::BotSideOf(const EnemyUnitData& building,
                                                                     const std::vector<EnemyUnitData>& units,
                                                                     bool upgradeVisuals) {
    auto setup = std::make_shared<GamePlayerSetup>();
    setup->Units.reserve(units.size());
    for (const auto& unit : units) {
        auto troop = GetEnemyUnitSpawnSetup(unit);
        // Without this the simulation would hold the troop to the row's cooldown: with a 4 second
        // cooldown and a rule that spawns every second, the spawns at 1, 2 and 3 seconds would be
        // refused after the one at 0. The base and the general keep their row's value.
        troop.Data.SpawnCooldown = 0;
        setup->Units.push_back(std::move(troop));
    }
    setup->MainBuilding = GetEnemyUnitSpawnSetup(building);
    setup->Upgrades = OpponentBaseLevels();
    setup->UnitVisualSetup = SideVisuals(UnitVisualType::Bot, upgradeVisuals);
    return setup;
}

std::optional<BattleSetup::UnitSpawnSetup> BattleSetup::GetUnitSpawnSetup(UnitConfigId id) const {
    auto data = GetUnitData(id);
    if (!data) return std::nullopt;
    return UnitSpawnSetup{.Data = *data, .ConfigId = id};
}

// Merges two rows: the unit row holds what is the same at every level, such as energy cost, spawn
// timing and targeting, and the upgrade row holds what varies by level, such as health and damage.
// Both must exist. Fields that a type does not fill in keep UnitData's defaults, so a new type
// needs its own case here.
std::optional<BattleSetup::UnitData> BattleSetup::GetUnitData(UnitConfigId configId) const {
    const auto* unit =
        Database().Get<Game::Config::UnitConfigTable>().TryFindByTypeAndId({configId.Type, configId.Id});
    if (unit == nullptr) return std::nullopt;
    const auto* upgrade = Database().Get<Game::Config::UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade(
        {configId.Type, configId.Id, configId.Upgrade});
    if (upgrade == nullptr) return std::nullopt;

    UnitData data;
    data.UnitType = configId.Type;
    switch (configId.Type) {
    case UnitType::Building:
        data.MaxHealth = upgrade->MaxHealth;
        data.TargetSelf = Targeting::Ground | Targeting::Building;
        break;
    case UnitType::Troop:
        data.MovementSpeed = upgrade->MovementSpeed;
        data.EnergyCost = unit->EnergyCost;
        data.MaxHealth = upgrade->MaxHealth;
        data.SpawnCooldown = unit->SpawnCooldown;
        data.SpawnIdleTime = unit->SpawnIdleTime;
        data.SpawnType = unit->SpawnType;
        data.KickBackDistance = KickBackDistance;
        data.TargetSelf = unit->TargetSelf;
        data.TargetAttack = unit->TargetAttack;
        data.Upgrade = configId.Upgrade;
        break;
    case UnitType::General:
        // The general cannot be struck or strike in melee; only its ability reaches the enemy.
        data.SpawnCooldown = unit->SpawnCooldown;
        data.SpawnIdleTime = unit->SpawnIdleTime;
        data.Ability = unit->Ability;
        break;
    case UnitType::None:
        return std::nullopt;
    }
    if (configId.Type != UnitType::Building) {
        data.Damage = upgrade->Damage;
        data.AttackRange = upgrade->AttackRange;
        data.AoeRadius = upgrade->AoeRadius;
        data.AttackCooldown = upgrade->AttackCooldown;
        data.AttackAnimLength = upgrade->AttackAnimLength;
    }
    return data;
}

// EnergyCost and Ability are not set here and keep their defaults; only the arena general is given
// an ability afterwards.
BattleSetup::UnitSpawnSetup BattleSetup::GetEnemyUnitSpawnSetup(const EnemyUnitData& enemy) {
    // The row's own kick-back is not read: bases stand, everything else is pushed the same way.
    const UnitData data{.UnitType = enemy.UnitType,
                        .MovementSpeed = enemy.MovementSpeed,
                        .Damage = enemy.Damage,
                        .AttackRange = enemy.AttackRange,
                        .AoeRadius = enemy.AoeRadius,
                        .AttackCooldown = enemy.AttackCooldown,
                        .AttackAnimLength = enemy.AttackAnimLength,
                        .MaxHealth = enemy.MaxHealth,
                        .SpawnCooldown = enemy.SpawnCooldown,
                        .SpawnIdleTime = enemy.SpawnIdleTime,
                        .SpawnType = enemy.SpawnType,
                        .KickBackDistance = enemy.UnitType == UnitType::Building ? 0 : KickBackDistance,
                        .TargetSelf = enemy.TargetSelf,
                        .TargetAttack = enemy.TargetAttack,
                        .Upgrade = enemy.VisualLevel};
    // Every opponent unit carries this same ConfigId, so it does not identify the unit and must
    // not be used to look up rows or to report troops; its look comes from VisualAddress.
    return {.Data = data,
            .ConfigId = {.Id = 1, .Type = UnitType::Troop, .Upgrade = 1},
            .VisualAddress = enemy.VisualAddress};
}

std::vector<BaseUpgrade> BattleSetup::GetBaseUpgrades() const {
    // Rows are taken in table order without sorting, and the runner reads Upgrades[level]
    // directly. The table therefore has to list level 0 first and leave no gaps: with levels 0, 2,
    // 3, reaching level 1 would be reported with the figures of level 2.
    std::vector<BaseUpgrade> levels;
    for (const auto& row : Database().Get<Game::Config::BaseUpgradeConfigTable>().Rows())
        levels.push_back({.Level = row.Level,
                          .CostEnergy = row.CostEnergy,
                          .EnergyIncomePerSecond = row.EnergyIncomePerSecond,
                          .EnergyMaxCount = row.EnergyMaxCount});
    return levels;
}

} // namespace Game::Battle
