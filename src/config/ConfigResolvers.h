#pragma once
/// The resolvers of the game's own records, first in the serializer's chain:
/// 1. ConfigTableResolver: the row arrays of the 19 tables, the form of a table block;
/// 2. GeneratedResolver: the records, enumerations and lists the rows (and later the player record
///    and the remote calls) are made of;
/// 3. the standard resolver; then, in the running game, the remote-call resolver.
///
/// A record joins GeneratedResolver by adding its type to its layer's list. The player record and
/// the remote-call models live above this layer, so their lists are joined where the whole chain
/// is put together:
///
///     using GameResolver = TypeListResolver<JoinTypes<ConfigRecordTypes, PlayerRecordTypes,
///     RemoteCallTypes>>;
#include "config/ConfigTables.h"
#include "serialization/Resolvers.h"

#include <vector>

namespace Game::Config {

template <class Tables>
struct RowArraysOf;
template <class... Tables>
struct RowArraysOf<mox::serialization::TypeList<Tables...>> {
    using Type = mox::serialization::TypeList<std::vector<typename Tables::Row>...>;
};

/// Answers exactly the 19 row arrays, and nothing else.
using ConfigTableResolver = mox::serialization::TypeListResolver<RowArraysOf<ConfigTables>::Type>;

/// The configuration's records, the value records they hold, their lists and enumerations.
using ConfigRecordTypes = mox::serialization::TypeList<
    // lists
    std::vector<Game::Currency::PlayerCurrency>, std::vector<EnemyUnitData>, std::vector<SpawnGroupData>,
    std::vector<Game::Configs::Tutorial::HighlightTutorialData>,
    std::vector<Game::Configs::Tutorial::TutorialStep>,
    // enumerations
    Game::Commerce::ProductType, BattleOutcome, OpponentType, UnitRarity, UnitSpawnType,
    Game::Currency::CurrencyType, Game::UI::Windows::TutorialType, UnitType,
    Shared::Simulation::Entities::SpecialAbility, Shared::Simulation::Entities::Targeting,
    // records
    Game::Commerce::CommerceTarget, Game::Currency::PlayerCurrency, AchievementTierConfig, AdjustData,
    SoundConfig, BaseUpgradeConfig, EnemyUnitData, FakePlayersConfig, FakePvpConfig, LevelBotConfig,
    LevelConfig, LevelRewardConfig, OpponentLocationId, PvpRewardConfig, RegularSummonConfig,
    ResearchUpgradeConfig, SpawnGroupData, SpecialSummonConfig, UnitConfig, UnitUpgradeConfig, Devices,
    Game::Configs::Tutorial::ActionTutorialData, Game::Configs::Tutorial::ArrowTutorialData,
    Game::Configs::Tutorial::ButtonTutorialData, Game::Configs::Tutorial::HighlightTutorialData,
    Game::Configs::Tutorial::PointerTutorialData, TutorialConfig, Game::Configs::Tutorial::TutorialData,
    Game::Configs::Tutorial::TutorialStep, Shared::Simulation::Commands::UnitConfigId, ShopCommerceConfig,
    ShopProductConfig>;

using GeneratedResolver = mox::serialization::TypeListResolver<ConfigRecordTypes>;

/// ConfigTableResolver, GeneratedResolver and the standard resolver: all the configuration needs.
const mox::serialization::IFormatterResolver& ConfigResolverChain();

} // namespace Game::Config
