#pragma once
/// Everything the player fights against and earns in battle: campaign levels and their lanes, the
/// scripted opponent of each level and difficulty, the arena's ready-made opponents and their
/// names, and the rewards. Opponent armies are given stat by stat (EnemyUnitData) and paced by
/// spawn rules (SpawnGroupData). Units of measure as in UnitRecords.h.
#include "core/Fields.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs::Player {

using Game::Currency::PlayerCurrency;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::Targeting;

/// One campaign level. A chapter has as many levels as it has rows, numbered from 1.
struct LevelConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.LevelConfig";

    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    bool BossLevel = false;
    /// Energy taken from the player's balance when the level is started from the home screen.
    std::int32_t energyRequired = 0;
    std::int32_t MapSize = 0;
    /// Distance of each base and general from its end of the lane.
    std::int32_t BaseOffset = 0;
    /// Distance of each troop spawn point from its end of the lane.
    std::int32_t TroopOffset = 0;
    /// Added to the idle-coin safe's capacity on every win of this level.
    std::int32_t IdleCoins = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Chapter", &LevelConfig::Chapter),
                          Field("Level", &LevelConfig::Level),
                          Field("BossLevel", &LevelConfig::BossLevel),
                          Field("energyRequired", &LevelConfig::energyRequired),
                          Field("MapSize", &LevelConfig::MapSize),
                          Field("BaseOffset", &LevelConfig::BaseOffset),
                          Field("TroopOffset", &LevelConfig::TroopOffset),
                          Field("IdleCoins", &LevelConfig::IdleCoins)};
    }
};

/// The full battle stats of one opponent unit: its base, its general or a troop.
struct EnemyUnitData {
    static constexpr std::string_view FullName = "Game.Configs.Player.EnemyUnitData";

    UnitType UnitType = UnitType::None;
    /// The visual template every opponent unit, its base included, is drawn from.
    std::string VisualAddress;
    double MovementSpeed = 0;
    double Damage = 0;
    double AttackRange = 0;
    double AoeRadius = 0;
    double AttackCooldown = 0;
    double AttackAnimLength = 0;
    double MaxHealth = 0;
    double SpawnCooldown = 0;
    double SpawnIdleTime = 0;
    UnitSpawnType SpawnType = UnitSpawnType::Default;
    /// Not read: the battle gives a base 0 and everything else 1.5.
    double KickBackDistance = 0;
    Targeting TargetSelf = Targeting::None;
    Targeting TargetAttack = Targeting::None;
    /// The unit's upgrade level in battle.
    std::int32_t VisualLevel = 0;

    bool operator==(const EnemyUnitData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using E = EnemyUnitData;
        return std::tuple{Field("UnitType", &E::UnitType),
                          Field("VisualAddress", &E::VisualAddress),
                          Field("MovementSpeed", &E::MovementSpeed),
                          Field("Damage", &E::Damage),
                          Field("AttackRange", &E::AttackRange),
                          Field("AoeRadius", &E::AoeRadius),
                          Field("AttackCooldown", &E::AttackCooldown),
                          Field("AttackAnimLength", &E::AttackAnimLength),
                          Field("MaxHealth", &E::MaxHealth),
                          Field("SpawnCooldown", &E::SpawnCooldown),
                          Field("SpawnIdleTime", &E::SpawnIdleTime),
                          Field("SpawnType", &E::SpawnType),
                          Field("KickBackDistance", &E::KickBackDistance),
                          Field("TargetSelf", &E::TargetSelf),
                          Field("TargetAttack", &E::TargetAttack),
                          Field("VisualLevel", &E::VisualLevel)};
    }
};

/// One rule of an opponent's spawn script. Rules with the same GroupId share one spawn count, one
/// last-spawn moment and one delay.
struct SpawnGroupData {
    static constexpr std::string_view FullName = "Game.Configs.Player.SpawnGroupData";

    /// Not read.
    std::int32_t Difficulty = 0;
    /// Seconds of battle (pauses excluded) before the rule applies.
    std::int32_t AfterLoading = 0;
    /// The rule applies while the opponent's base health, in percent, is at most this.
    std::int32_t AfterBase = 0;
    /// Spawns the group may make; -1 is no limit, and the first spawn is never limited.
    std::int32_t Count = 0;
    /// The group's next delay is drawn from [DelayFrom, DelayTo] seconds after each spawn.
    float DelayFrom = 0;
    float DelayTo = 0;
    /// Index into the opponent row's Units.
    std::int32_t TroopIndex = 0;
    std::int32_t GroupId = 0;

    bool operator==(const SpawnGroupData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using S = SpawnGroupData;
        return std::tuple{Field("Difficulty", &S::Difficulty), Field("AfterLoading", &S::AfterLoading),
                          Field("AfterBase", &S::AfterBase),   Field("Count", &S::Count),
                          Field("DelayFrom", &S::DelayFrom),   Field("DelayTo", &S::DelayTo),
                          Field("TroopIndex", &S::TroopIndex), Field("GroupId", &S::GroupId)};
    }
};

/// The order in which competing spawn rules are tried: smaller AfterBase first, then smaller
/// DelayFrom, where NaN sorts before every number and equals NaN.
struct SpawnGroupDataComparer {
    static const SpawnGroupDataComparer Instance;
    /// Negative, zero or positive.
    [[nodiscard]] static int Compare(const SpawnGroupData& x, const SpawnGroupData& y);
    bool operator()(const SpawnGroupData& x, const SpawnGroupData& y) const { return Compare(x, y) < 0; }
};
inline const SpawnGroupDataComparer SpawnGroupDataComparer::Instance{};

/// The scripted opponent of one campaign level at one difficulty. The primary key is Chapter alone,
/// which many rows share: the game finds rows by (Chapter, Level).
struct LevelBotConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.LevelBotConfig";

    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    std::int32_t LevelDifficulty = 0;
    EnemyUnitData Building;
    /// The troops, in slot order; SpawnGroupData::TroopIndex indexes them.
    std::vector<EnemyUnitData> Units;
    std::vector<SpawnGroupData> SpawnGroups;
    /// The opponent spawns only while fewer of its troops are alive.
    std::int32_t MaxUnits = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        using L = LevelBotConfig;
        return std::tuple{Field("Chapter", &L::Chapter),
                          Field("Level", &L::Level),
                          Field("LevelDifficulty", &L::LevelDifficulty),
                          Field("Building", &L::Building),
                          Field("Units", &L::Units),
                          Field("SpawnGroups", &L::SpawnGroups),
                          Field("MaxUnits", &L::MaxUnits)};
    }
};

/// The campaign level an arena opponent's lane and location come from.
struct OpponentLocationId {
    static constexpr std::string_view FullName = "Game.Configs.Player.OpponentLocationId";

    std::int32_t Chapter = 0;
    std::int32_t Level = 0;

    bool operator==(const OpponentLocationId&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Chapter", &OpponentLocationId::Chapter),
                          Field("Level", &OpponentLocationId::Level)};
    }
};

/// One ready-made arena opponent.
struct FakePvpConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.FakePvpConfig";

    std::int32_t Id = 0;
    OpponentLocationId LocationId;
    EnemyUnitData Building;
    EnemyUnitData General;
    std::vector<EnemyUnitData> Units;
    std::vector<SpawnGroupData> SpawnGroups;
    std::int32_t MaxUnits = 0;
    /// The arena progress tier in which this opponent is met.
    std::int32_t SingleProgress = 0;
    OpponentType OpponentType = OpponentType::Normal;
    /// Travels with the battle as its arena id.
    std::int32_t SingleProgressId = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        using F = FakePvpConfig;
        return std::tuple{Field("Id", &F::Id),
                          Field("LocationId", &F::LocationId),
                          Field("Building", &F::Building),
                          Field("General", &F::General),
                          Field("Units", &F::Units),
                          Field("SpawnGroups", &F::SpawnGroups),
                          Field("MaxUnits", &F::MaxUnits),
                          Field("SingleProgress", &F::SingleProgress),
                          Field("OpponentType", &F::OpponentType),
                          Field("SingleProgressId", &F::SingleProgressId)};
    }
};

/// Names for arena opponents; ids run 1 to the row count, as a name is drawn by a random id.
struct FakePlayersConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.FakePlayersConfig";

    std::int32_t Id = 0;
    std::string Name;
    std::int32_t AvatarId = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &FakePlayersConfig::Id), Field("Name", &FakePlayersConfig::Name),
                          Field("AvatarId", &FakePlayersConfig::AvatarId)};
    }
};

/// The reward of finishing a campaign level with one outcome, deposited entry by entry.
struct LevelRewardConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.LevelRewardConfig";

    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    BattleOutcome Outcome = BattleOutcome::Unknown;
    std::vector<PlayerCurrency> Rewards;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{
            Field("Chapter", &LevelRewardConfig::Chapter), Field("Level", &LevelRewardConfig::Level),
            Field("Outcome", &LevelRewardConfig::Outcome), Field("Rewards", &LevelRewardConfig::Rewards)};
    }
};

/// One arena reward tier: Cups is the tier's upper bound.
struct PvpRewardConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.PvpRewardConfig";

    std::int64_t Cups = 0;
    std::vector<PlayerCurrency> WinRewards;
    std::vector<PlayerCurrency> LoseRewards;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Cups", &PvpRewardConfig::Cups),
                          Field("WinRewards", &PvpRewardConfig::WinRewards),
                          Field("LoseRewards", &PvpRewardConfig::LoseRewards)};
    }
};

} // namespace Game::Configs::Player
