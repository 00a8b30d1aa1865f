/*
 * Plays the right-hand side of a battle: one loop spawns its troops by configured rules, another
 * fires its general's ability. Battle start looks up the opponent's rules, resets the clock and
 * spawn records, and launches the loops under one cancellation token; an outcome, a surrender, a
 * new battle or destruction cancels them. Both loops look, act and wait, frame by frame. The spawn
 * rules measure time with the server clock, which runs on through a pause, so resuming shifts the
 * stored times forward.
 */
#include "battle/runner/BattleBotRunner.h"

#include "battle/runner/BattleSetup.h"
#include "runtime/Log.h"

#include <algorithm>

namespace Game::Battle {

using mox::core::DateTime;
using mox::core::TimeSpan;
using Runtime::CancellationToken;
using Runtime::Log;
using Runtime::OperationCanceled;
using Shared::Simulation::Commands::SpawnUnitCommand;
using Shared::Simulation::Entities::Team;

// Only keeps references, so everything passed in must outlive the runner. It reacts to nothing
// until Initialize subscribes.
BattleBotRunner::BattleBotRunner(Runtime::ISubscriber<LocationBattleOutcome>& battleOutcome,
                                 Runtime::ISubscriber<GamePaused>& paused,
                                 Runtime::ISubscriber<WarfrayStarted>& battleStarted,
                                 Runtime::ISubscriber<GiveUpGame>& gaveUp, IBattleCommandListener& battle,
                                 Game::Services::GameConfigService& gameConfig,
                                 Game::Services::PlayerData::PlayerDataStore& playerData,
                                 ServerTime& serverTime, Runtime::FrameLoop& loop, Runtime::IRandom& random)
    : _battleOutcome(battleOutcome),
      _paused(paused),
      _battleStarted(battleStarted),
      _gaveUp(gaveUp),
      _battle(battle),
      _gameConfig(gameConfig),
      _playerData(playerData),
      _serverTime(serverTime),
      _loop(loop),
      _random(random) {}

BattleBotRunner::~BattleBotRunner() { StopBattle(); }

void BattleBotRunner::Initialize() {
    _subscriptions.Add(
        _battleStarted.Subscribe([this](const WarfrayStarted& started) { OnBattleStarted(started); }));
    _subscriptions.Add(_paused.Subscribe([this](const GamePaused& paused) { OnPaused(paused); }));
    _subscriptions.Add(_battleOutcome.Subscribe([this](const LocationBattleOutcome&) { StopBattle(); }));
    // A given-up battle ends without an outcome; its opponent stops with it.
    _subscriptions.Add(_gaveUp.Subscribe([this](const GiveUpGame&) { StopBattle(); }));
}

// May be called at any time, also twice or with no battle running. The source must be cancelled
// before it is dropped, since the loops hear of the end only through its token; an empty source
// also makes OnPaused do nothing.
void BattleBotRunner::StopBattle() {
    if (_cancellation) _cancellation->Cancel();
    _cancellation.reset();
}

void BattleBotRunner::OnBattleStarted(const WarfrayStarted& started) {
    // Ends the loops of an earlier battle first, so that two spawners never share the same
    // records.
    StopBattle();
    _cancellation.emplace();
    const auto& command = started.StartGameCommand;
    if (!command) return;

    const auto& database = _gameConfig.Database();
    std::int32_t maxUnits = 0;
    std::vector<SpawnGroupData> rules;
    if (command->GameType == WarfrayType::Arena) {
        const auto* row = FindArenaOpponent(database, command->OpponentId);
        // Without an opponent row neither loop starts, so the general stays idle as well.
        if (row == nullptr) return;
        maxUnits = row->MaxUnits;
        rules = row->SpawnGroups;
    } else {
        const auto* row = FindCampaignOpponent(database, _playerData.PlayerData().get(), command->LocationId);
        if (row == nullptr) return;
        maxUnits = row->MaxUnits;
        rules = row->SpawnGroups;
    }

    // Clock and records must be reset before the spawner starts, because its rules are judged
    // against both.
    _started = _serverTime.Now();
    _spawnTimes.clear();
    const CancellationToken token = _cancellation->Token();
    // The loop takes over its own copy of the rules and does not depend on the configuration row
    // afterwards.
    _loops.Forget(BotSpawner(maxUnits, std::move(rules), token));
    if (command->Right && command->Right->HasGeneral()) _loops.Forget(GeneralAttack(token));
}

void BattleBotRunner::OnPaused(const GamePaused& paused) {
    // Only a resume matters here; the length of a pause is known once it ends.
    if (paused.Paused || !_cancellation) return;
    // Heard inside the runner's resume, before it restarts its tick time: the previous tick time
    // still marks the last tick before the pause, so the shift covers the whole pause.
    TimeSpan shift = _serverTime.Now() - _battle.GetPreviousTickTime();
    // A negative shift would move the stored times back and let groups spawn too early.
    if (shift < TimeSpan::Zero()) shift = TimeSpan::Zero();
    // With the last tick at 100 s and a resume at 130 s the shift is 30 s. A group that spawned at
    // 98 s with a delay of 5 s is then recorded at 128 s and due at 133 s: 3 s after the resume,
    // just as much as was left at the pause.
    _started = _started + shift;
    for (auto& [group, record] : _spawnTimes)
        record.Time = record.Time + shift;
}

// Each pass makes at most one spawn, then waits. Cancellation arrives as an exception out of one
// of the waits, and is caught so that the task ends normally.
Runtime::Task<> BattleBotRunner::BotSpawner(std::int32_t maxUnits, std::vector<SpawnGroupData> rules,
                                            CancellationToken token) {
    try {
        while (!token.IsCancellationRequested()) {
            co_await WaitWhileFromNextFrame([this] { return _debugDisableSpawn; }, token);
            const std::int32_t count = _battle.GetAllAliveUnitCount(Team::Right);
            const double basePercentage = _battle.GetBaseHealthPercentage(Team::Right);

            double wait = LookInterval;
            // The limit must be tested before a choice is made: GetSpawnUnitData records its
            // choice as spawned, so calling it without spawning would use up the group's count and
            // delay.
            if (count < maxUnits) {
                if (const auto choice = GetSpawnUnitData(rules, basePercentage)) {
                    _battle.SpawnUnit(SpawnUnitCommand{.Index = choice->TroopIndex, .Team = Team::Right});
                    // The group's own record holds it back for its delay; a short delay only
                    // brings the next look forward.
                    wait = std::min<double>(choice->Delay, LookInterval);
                }
            }
            co_await _loop.Delay(wait, Runtime::TimeKind::Scaled, Runtime::Phase::Update, token);
            // A pause that began during the delay holds back the next look until the battle runs
            // again.
            co_await WaitWhileFromNextFrame([this] { return _battle.IsPaused(); }, token);
        }
    } catch (const OperationCanceled&) {
    }
    Log::Message("STOPPING SPAWNING");
}

Runtime::Task<> BattleBotRunner::GeneralAttack(CancellationToken token) {
    try {
        while (!token.IsCancellationRequested()) {
            co_await WaitWhileFromNextFrame([this] { return _battle.IsPaused(); }, token);
            // Holds the attack until the range check succeeds; the aiming time starts only then.
            co_await WaitWhileFromNextFrame(
                [this] { return !_battle.IsAnyTroopInGeneralsRange(Team::Right, Team::Left); }, token);
            co_await _loop.Delay(GeneralAimTime, Runtime::TimeKind::Scaled, Runtime::Phase::Update, token);
            // Refused quietly while the general is still charging.
            _battle.ActivateAbility(Team::Right);
        }
    } catch (const OperationCanceled&) {
    }
    Log::Message("STOPPING ENEMY GENERAL ATTACK");
}

// Picks the eligible rule that the comparer puts first and records it as spawned now. Returns
// nothing, and changes nothing, when no rule is eligible.
std::optional<BattleBotRunner::SpawnChoice>
BattleBotRunner::GetSpawnUnitData(std::span<const SpawnGroupData> rules, double basePercentage) {
    const DateTime now = _serverTime.Now();
    const double elapsed = (now - _started).TotalSeconds();
    const auto eligible = [&](const SpawnGroupData& rule) {
        // A rule opens once base health has fallen to its threshold: with AfterBase 50 it is
        // closed at 60 and open at 50. Its loading time, in seconds, must have passed too.
        if (rule.AfterBase < basePercentage || elapsed < rule.AfterLoading) return false;
        // Records are kept per group, so rules with the same GroupId share one count and one
        // delay. A group without a record has not spawned yet and has neither to respect.
        const auto record = _spawnTimes.find(rule.GroupId);
        if (record == _spawnTimes.end()) return true;
        // A count of -1 means no limit. With 3, records of 1 and 2 still pass and 3 does not.
        const bool belowCount = rule.Count == -1 || record->second.Count < rule.Count;
        return belowCount && (now - record->second.Time).TotalSeconds() >= record->second.Delay;
    };

    const SpawnGroupData* chosen = nullptr;
    // The strict comparison keeps the earlier rule when two rank equal.
    for (const auto& rule : rules)
        if (eligible(rule) &&
            (chosen == nullptr || Game::Configs::Player::SpawnGroupDataComparer::Compare(rule, *chosen) < 0))
            chosen = &rule;
    if (chosen == nullptr) return std::nullopt;

    // Drawn once per spawn and stored, so the group waits for this value instead of a new one at
    // each look. A spawn at 40 s with a delay of 5 makes the group due again from 45 s.
    const float delay = _random.Range(chosen->DelayFrom, chosen->DelayTo);
    auto [record, added] =
        _spawnTimes.try_emplace(chosen->GroupId, TroopSpawnData{.Time = now, .Delay = delay, .Count = 1});
    // try_emplace leaves an existing record untouched, so a repeated spawn has to update it here.
    if (!added) {
        ++record->second.Count;
        record->second.Delay = delay;
        record->second.Time = now;
    }
    return SpawnChoice{.TroopIndex = chosen->TroopIndex, .Delay = delay};
}

Runtime::Task<> BattleBotRunner::WaitWhileFromNextFrame(std::function<bool()> condition,
                                                        CancellationToken token) {
    // Gives up at least one frame even when the condition is already false, so a loop built on
    // this cannot spin within a single frame.
    co_await _loop.NextFrame(Runtime::Phase::Update, token);
    co_await _loop.WaitWhile(std::move(condition), Runtime::Phase::Update, token);
}

} // namespace Game::Battle
