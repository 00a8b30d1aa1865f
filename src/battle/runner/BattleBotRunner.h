#pragma once
/// Plays the opponent (Right) side of every battle, campaign and arena alike, through the runner's
/// command interface. When a battle starts it takes the opponent row's spawn script and unit cap
/// and runs two cooperative loops until the battle ends: a spawner that looks at least once a
/// second whether a rule lets it spawn a troop, and, when the opponent has a general, one that
/// fires the general's ability about two seconds after enemy troops come within its range.
///
/// Spawn rules (SpawnGroupData): a rule may spawn once AfterLoading seconds of unpaused battle have
/// passed and while the opponent's own base is at AfterBase percent of its health or less. Rules
/// with one GroupId share a record of how often and when the group last spawned; after each spawn
/// the group waits a delay drawn from [DelayFrom, DelayTo] seconds and spawns at most Count times
/// (-1: no limit; the first spawn is never refused). Of the rules allowed at one look, the one with
/// the smallest AfterBase, then the smallest DelayFrom, spawns. Nothing spawns while the
/// opponent already has MaxUnits living troops.
///
/// Its state belongs to the current battle and is dropped at the next start. Main thread only.
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/IBattleCommandListener.h"
#include "config/CampaignRecords.h"
#include "core/DateTime.h"
#include "online/clock/ServerTime.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Cancellation.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Random.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/config/GameConfigService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Game::Battle {

class BattleBotRunner final : public Runtime::IInitializable {
public:
    using SpawnGroupData = Game::Configs::Player::SpawnGroupData;

    /// The longest the spawner goes without looking, in seconds.
    static constexpr double LookInterval = 1.0;
    /// From enemy troops coming within range of the general to its ability, in seconds.
    static constexpr double GeneralAimTime = 2.0;

    BattleBotRunner(Runtime::ISubscriber<LocationBattleOutcome>& battleOutcome,
                    Runtime::ISubscriber<GamePaused>& paused,
                    Runtime::ISubscriber<WarfrayStarted>& battleStarted,
                    Runtime::ISubscriber<GiveUpGame>& gaveUp, IBattleCommandListener& battle,
                    Game::Services::GameConfigService& gameConfig,
                    Game::Services::PlayerData::PlayerDataStore& playerData, ServerTime& serverTime,
                    Runtime::FrameLoop& loop, Runtime::IRandom& random);
    ~BattleBotRunner() override;
    BattleBotRunner(const BattleBotRunner&) = delete;
    BattleBotRunner& operator=(const BattleBotRunner&) = delete;

    void Initialize() override;

    /// The developer panel's switch: while false the opponent spawns nothing.
    void SetEnemySpawning(bool spawn) { _debugDisableSpawn = !spawn; }

private:
    /// One spawn group's record within a battle.
    struct TroopSpawnData {
        /// When the group last spawned, on the game clock, moved on by every pause since.
        mox::core::DateTime Time;
        /// Seconds after Time before the group may spawn again.
        float Delay = 0;
        std::int32_t Count = 0;
    };
    struct SpawnChoice {
        std::int32_t TroopIndex = 0;
        float Delay = 0;
    };

    void OnBattleStarted(const WarfrayStarted& started);
    void OnPaused(const GamePaused& paused);
    void StopBattle();

    Runtime::Task<> BotSpawner(std::int32_t maxUnits, std::vector<SpawnGroupData> rules,
                               Runtime::CancellationToken token);
    Runtime::Task<> GeneralAttack(Runtime::CancellationToken token);
    /// Chooses the rule that spawns now and records its spawn; nullopt when none may.
    std::optional<SpawnChoice> GetSpawnUnitData(std::span<const SpawnGroupData> rules, double basePercentage);
    /// Waits from the next frame on while `condition` holds, so that every pass of a loop takes a
    /// frame at least, however its numbers are set.
    Runtime::Task<> WaitWhileFromNextFrame(std::function<bool()> condition, Runtime::CancellationToken token);

    Runtime::ISubscriber<LocationBattleOutcome>& _battleOutcome;
    Runtime::ISubscriber<GamePaused>& _paused;
    Runtime::ISubscriber<WarfrayStarted>& _battleStarted;
    Runtime::ISubscriber<GiveUpGame>& _gaveUp;
    IBattleCommandListener& _battle;
    Game::Services::GameConfigService& _gameConfig;
    Game::Services::PlayerData::PlayerDataStore& _playerData;
    ServerTime& _serverTime;
    Runtime::FrameLoop& _loop;
    Runtime::IRandom& _random;

    /// The current battle's loops stop when this is cancelled; empty between battles.
    std::optional<Runtime::CancellationTokenSource> _cancellation;
    bool _debugDisableSpawn = false;
    /// The battle's start on the game clock, moved on by every pause since.
    mox::core::DateTime _started;
    std::unordered_map<std::int32_t, TroopSpawnData> _spawnTimes;
    Runtime::DisposableBag _subscriptions;
    // Declared last: destroyed first, so no loop outlives the bot it reads.
    Runtime::TaskGroup _loops;
};

} // namespace Game::Battle
