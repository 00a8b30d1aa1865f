/*
 * Leads a battle from its start command to the outcome screen. PrepareBattle obtains the command
 * and CreateBattle loads the level, units and HUD behind the closed curtain before the simulation
 * starts. Initialize subscribes the handlers that pass simulation messages on to the screens and
 * the player's purchases back to the simulation. The shared _battle pointer marks which battle is
 * on screen: unit and frame messages are dropped unless it matches the current start data. The
 * battle's end or a surrender clears it, and the end also pays rewards, moves the campaign on and
 * reports the result.
 */
#include "battle/presentation/flow/WarfrayTracker.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "config/ConfigTables.h"
#include "runtime/Log.h"
#include "runtime/WhenAll.h"

namespace Game::Battle {

namespace {

using Game::Currency::CurrencyOperationContext;
using Game::Currency::CurrencyType;
using Game::Services::Telemetry::TelemetryKey;
using mox::platform::analytics::LevelProgress;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::GamePlayerSetup;
using Shared::Simulation::Entities::Team;

/// The count of the last reward of `type`; 0 without one.
std::int64_t LastCount(const std::vector<Game::Currency::PlayerCurrency>& rewards, CurrencyType type) {
    // Searches from the back, so with several rewards of one type the last one counts and they are
    // not summed: coins 50 followed by coins 20 gives 20.
    const auto last =
        std::find_if(rewards.rbegin(), rewards.rend(),
                     [type](const Game::Currency::PlayerCurrency& reward) { return reward.Type == type; });
    return last == rewards.rend() ? 0 : last->Count;
}

} // namespace

// Keeps references only, so every service passed in must outlive the tracker. No message is
// received until Initialize has run.
WarfrayTracker::WarfrayTracker(WarfrayTrackerMessages& messages, WarfrayRewardServices& rewards,
                               Game::Services::IBattleFlowScreens& screens,
                               IBattleStartCommands& startCommands,
                               IBattleCommandListener& battleCommandListener,
                               Game::Services::PopupQueueService& popupQueueService,
                               Game::Services::BattleAnimationService& battleAnimationService,
                               Game::Services::TutorialService& tutorialService,
                               Game::Services::ArenaService& arenaService,
                               Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                               Game::Services::Telemetry::Telemetry& telemetry,
                               mox::platform::analytics::IAnalyticsSdk& analytics, Runtime::FrameLoop& loop)
    : _messages(messages),
      _rewards(rewards),
      _screens(screens),
      _startCommands(startCommands),
      _battleCommandListener(battleCommandListener),
      _popupQueueService(popupQueueService),
      _battleAnimationService(battleAnimationService),
      _tutorialService(tutorialService),
      _arenaService(arenaService),
      _playerDataStore(playerDataStore),
      _telemetry(telemetry),
      _analytics(analytics),
      _loop(loop) {}

WarfrayTracker::~WarfrayTracker() = default;

// The handlers capture this, so the subscriptions must not outlive the tracker. Call it once: a
// second call would add a second set of handlers, and a single purchase would then spawn two
// units.
void WarfrayTracker::Initialize() {
    _subscriptions.Add(
        _messages.TroopPurchase.Subscribe([this](const TroopPurchase& m) { TroopPurchased(m); }));
    _subscriptions.Add(
        _messages.UnitSpawn.Subscribe([this](const UnitSpawnMessage& m) { OnUnitSpawned(m); }));
    _subscriptions.Add(_messages.FrameData.Subscribe([this](const FrameDataMessage& m) { OnFrameData(m); }));
    _subscriptions.Add(
        _messages.BaseUpgraded.Subscribe([this](const BaseLevelUpgraded& m) { OnPlayerBaseUpgraded(m); }));
    // OnGameEnd is a coroutine that waits before it shows the outcome, so its task is handed to
    // _handlers and the publisher does not wait for it.
    _subscriptions.Add(_messages.BattleOutcome.Subscribe(
        [this](const LocationBattleOutcome& m) { _handlers.Forget(OnGameEnd(m)); }));
    _subscriptions.Add(_messages.GamePaused.Subscribe([this](const GamePaused& m) { OnGamePaused(m); }));
    _subscriptions.Add(_messages.GiveUp.Subscribe([this](const GiveUpGame& m) { OnGiveUp(m); }));
}

// ---- The start

Runtime::Task<bool> WarfrayTracker::PrepareBattle(LocationId locationId) {
    // The command is built before anything on screen changes, so a level without one goes straight
    // to the menu recovery and the caller gets false.
    std::shared_ptr<StartGameCommand> command = _startCommands.GetBotStartGameCommand(locationId);
    if (!command) {
        Runtime::Log::Error("No battle for level " + std::to_string(locationId.Chapter) + "-" +
                            std::to_string(locationId.Level) + ": its start could not be built");
        co_await _battleAnimationService.RecoverToMenu();
        co_return false;
    }
    if (!co_await StartOrRecover(command)) co_return false;

    // Reached only once CreateBattle has run to its end, so a start that failed is neither
    // reported nor counted as an attempt.
    _telemetry.Enqueue(
        TelemetryKey::LevelStarted,
        TelemetryKey::LevelStartedEvent{.Level = locationId, .Difficulty = command->LevelDifficulty});
    // The count is raised before it is read, so the report includes this try: after a win has set
    // it to 0, the next start reports 1. Without player stats it reports 0.
    std::int32_t attempts = 0;
    if (const auto& player = _playerDataStore.PlayerData(); player && player->Stats)
        attempts = ++player->Stats->AttemptsToBeatCurrentCampaignLevel;
    _analytics.ReportLevel(LevelProgress::Start, locationId.GetNumberValue(), attempts);
    co_return true;
}

Runtime::Task<bool> WarfrayTracker::PrepareBattle(std::int32_t opponentId,
                                                  Game::Configs::Player::OpponentLocationId locationId,
                                                  Game::UI::Handlers::PvpAdditionalData pvpAdditionalData) {
    std::shared_ptr<StartGameCommand> command = _startCommands.GetBotStartGameCommand(opponentId, locationId);
    if (!command) {
        Runtime::Log::Error("No arena battle against opponent " + std::to_string(opponentId) +
                            ": its start could not be built");
        co_await _battleAnimationService.RecoverToMenu();
        co_return false;
    }
    // Written while the command is still mutable; from StartOrRecover on it is shared as const.
    command->PvpAdditionalData = pvpAdditionalData;
    // The opponent has to exist before the start: LoadWarfrayHud reads the name and avatar while
    // loading, and OnGameEnd reads them again together with the cups for the outcome screen. Made
    // up later, the HUD would show the previous opponent.
    _arenaService.GenerateFakeOpponentCups();
    (void)_arenaService.GenerateRandomUser();
    if (!co_await StartOrRecover(command)) co_return false;

    const auto& player = _playerDataStore.PlayerData();
    _telemetry.Enqueue(
        TelemetryKey::PvpStart,
        TelemetryKey::PvpStartedEvent{
            .SinglePlayerLevel = player ? LocationId{player->Chapter, player->Level} : LocationId{},
            .PvpTier = pvpAdditionalData.PvpTier,
            .PvpId = pvpAdditionalData.PvpId,
            .Difficulty = player && player->Stats ? player->Stats->PvpDifficulty : 0});
    co_return true;
}

// Runs CreateBattle and turns any exception into a return to the menu and false. C++ does not
// allow co_await inside a catch handler, so the exception is stored there and the recovery runs
// after the block.
Runtime::Task<bool> WarfrayTracker::StartOrRecover(std::shared_ptr<StartGameCommand> command) {
    std::exception_ptr failure;
    try {
        co_await CreateBattle(command);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return true;
    Runtime::Log::Exception(failure, "The battle could not be prepared");
    // CreateBattle may have set _battle before it threw. Clearing it makes IsShownBattle false, so
    // units and frames of the failed battle no longer reach the screens.
    _battle.reset();
    co_await _battleAnimationService.RecoverToMenu();
    co_return false;
}

// The order matters throughout: the curtain closes before the old section is hidden and the level
// is loaded, the HUD is filled before SetupGame sends the first state, and StartGame comes last,
// once the curtain's opening has been awaited. An exception from any step ends up in
// StartOrRecover.
Runtime::Task<> WarfrayTracker::CreateBattle(std::shared_ptr<const StartGameCommand> startCommand) {
    _battleCommandListener.CreateGame(startCommand);
    // Must be set before SetupGame below, because the bases and first frame sent during that call
    // pass through IsShownBattle and would be dropped without it.
    _battle = startCommand;
    const bool arena = startCommand->GameType == WarfrayType::Arena;
    if (arena)
        co_await _popupQueueService.CloseWithTextArenaTransition();
    else
        co_await _popupQueueService.CloseWithTextTransition();
    // Awaited in full, so unit visuals and general sceneries are loaded before the level is built
    // and the first units spawn.
    co_await PreloadUnits(startCommand);
    co_await _screens.SetSectionState(false);
    // Behind the closed curtain each heavy step has a frame of its own, so that no frame of the
    // load is long enough to stall the curtain's animation.
    co_await _loop.NextFrame();
    co_await _screens.LoadLevel(startCommand);
    co_await _loop.NextFrame();
    _screens.ShowWarfray();
    co_await LoadWarfrayHud(startCommand);
    co_await _loop.NextFrame();
    // Both bases and the first frame arrive here within the call, before the curtain opens.
    _battleCommandListener.SetupGame();
    // The tutorial opening takes precedence over the battle type: until the first level's tutorial
    // is completed, even an arena battle would open with it.
    if (!_tutorialService.IsTutorialCompleted(Game::Services::Tutorials::FirstLevel))
        co_await _popupQueueService.OpenWithTutorial();
    else if (arena)
        co_await _popupQueueService.OpenArenaWithCountdownTransition();
    else
        co_await _popupQueueService.OpenCountdownTransition();
    // Comes after the awaited opening, so the simulation is not told to start while the curtain or
    // countdown is still running.
    _battleCommandListener.StartGame();
}

// Takes the shared pointer by value so that the coroutine's own frame keeps the command alive
// while the loads, which were given parts of it, are pending.
Runtime::Task<> WarfrayTracker::PreloadUnits(std::shared_ptr<const StartGameCommand> startCommand) {
    std::vector<Runtime::Task<>> loads;
    // An absent side is skipped. A side with a general and five units adds seven loads: scenery,
    // main building and one per unit.
    for (const GamePlayerSetup* side : {startCommand->Left.get(), startCommand->Right.get()}) {
        if (!side) continue;
        // The general's own visual loads when it spawns; its scenery is needed at once.
        if (side->General.Data.UnitType == UnitType::General)
            loads.push_back(_screens.PreloadGeneralScenery(side->General.Data.Ability));
        loads.push_back(_screens.PreloadUnitVisual(side->UnitVisualSetup, side->MainBuilding));
        for (const auto& unit : side->Units)
            loads.push_back(_screens.PreloadUnitVisual(side->UnitVisualSetup, unit));
    }
    // Waits for all loads together instead of one after another, so the wait is not the sum of
    // their durations.
    co_await Runtime::WhenAll(std::move(loads));
}

// Sizes the result to the whole Units list first and fills in only the troops. Units of troop,
// general, troop give an entry with index 0, an empty slot and an entry with index 2, so an index
// always names the same unit here and in a spawn request.
std::vector<std::optional<Data::TroopStartData>> WarfrayTracker::TroopSlots(const GamePlayerSetup& left) {
    std::vector<std::optional<Data::TroopStartData>> slots(left.Units.size());
    for (std::size_t index = 0; index < left.Units.size(); ++index) {
        const auto& unit = left.Units[index];
        if (unit.Data.UnitType != UnitType::Troop) continue;
        slots[index] = Data::TroopStartData{.ConfigId = unit.ConfigId,
                                            .Index = static_cast<std::int32_t>(index),
                                            .EnergyCost = unit.Data.EnergyCost};
    }
    return slots;
}

// Works out the base panel's first state from the starting level's upgrade row and the one after
// it; later changes come through OnPlayerBaseUpgraded.
Game::Services::InitialBaseLevel WarfrayTracker::BaseLevelAtStart(const GamePlayerSetup& left) {
    // A negative starting level counts as 0, which also keeps the conversion to an unsigned index
    // from producing a huge number.
    const auto level = static_cast<std::size_t>(std::max(left.InitialBaseLevel, 0));
    // A level past the end of the table gets a default BaseUpgrade instead of reading out of
    // range.
    const Shared::Simulation::BaseUpgrade current =
        level < left.Upgrades.size() ? left.Upgrades[level] : Shared::Simulation::BaseUpgrade{};
    // Both limits apply: a next row must exist and the level must be below MaxBaseLevel. With
    // three rows and a maximum of 2, level 1 can upgrade to row 2, while level 2 cannot upgrade.
    const bool canUpgrade = level + 1 < left.Upgrades.size() && left.InitialBaseLevel < left.MaxBaseLevel;
    const Shared::Simulation::BaseUpgrade next =
        canUpgrade ? left.Upgrades[level + 1] : Shared::Simulation::BaseUpgrade{};
    // CanBuy includes equality: 25 energy buys an upgrade that costs 25. At the top level NextCost
    // comes from a default row, so IsMax has to be looked at first.
    return {.MaxEnergy = current.EnergyMaxCount,
            .Energy = left.InitialEnergy,
            .NextCost = next.CostEnergy,
            .IsMax = !canUpgrade,
            .CanBuy = canUpgrade && left.InitialEnergy >= next.CostEnergy};
}

// Fills the HUD in one pass and then waits for both generals' visuals, so CreateBattle goes on
// only when the HUD is complete.
Runtime::Task<> WarfrayTracker::LoadWarfrayHud(std::shared_ptr<const StartGameCommand> startCommand) {
    // Both sides must be set, as they are dereferenced here. The references stay valid across the
    // wait below because the coroutine holds startCommand.
    const GamePlayerSetup& left = *startCommand->Left;
    const GamePlayerSetup& right = *startCommand->Right;
    _screens.SetWarfrayHudActive(true);
    const Game::Services::SimpleUserData opponent = _arenaService.GetCurrentRandomUser();
    const auto& player = _playerDataStore.PlayerData();
    _screens.SetUpLevel({.UnitData = TroopSlots(left),
                         .InitialEnergy = left.InitialEnergy,
                         .CurrentChapter = player ? player->Chapter : 0,
                         .CurrentLevel = player ? player->Level : 0,
                         .RegularLevel = startCommand->GameType == WarfrayType::Regular,
                         .UserName = player && player->Identity ? player->Identity->Name.value_or("") : "",
                         .OpponentName = opponent.Name,
                         .OpponentAvatar = opponent.AvatarId});
    _screens.SetUpBaseLevel(BaseLevelAtStart(left));
    _screens.InitializeGeneralButton(left.General.Data, left.HasGeneral());
    const auto& map = startCommand->MapSettings;
    // The two generals stand at mirrored places: on a map 40 long with a base offset of 3, the
    // left one is at 3 and the right one at 37.
    co_await Runtime::WhenAll(_screens.LoadGeneralVisuals(left.General, map.BaseOffset, false),
                              _screens.LoadGeneralVisuals(right.General, map.MapSize - map.BaseOffset, true));
}

// ---- During the battle

bool WarfrayTracker::IsShownBattle() const { return _battle && _startCommands.GetStartData() == _battle; }

// The index is the deck slot that TroopSlots gave the button. The player is the left side, so the
// team is fixed; whether the unit really spawns is left to the command listener.
void WarfrayTracker::TroopPurchased(const TroopPurchase& message) {
    _battleCommandListener.SpawnUnit({.Index = message.Index, .Team = Team::Left});
}

// Drops an empty message and any unit of a battle that is not on screen. IsShownBattle compares
// pointers, so a second start of the same level counts as a different battle.
void WarfrayTracker::OnUnitSpawned(const UnitSpawnMessage& data) {
    if (data && IsShownBattle()) _screens.SpawnUnit(data);
}

// The left side's energy and special go to the HUD at once, while the whole frame is queued for
// the battle view.
void WarfrayTracker::OnFrameData(const FrameDataMessage& frame) {
    if (!frame || !IsShownBattle()) return;
    _screens.ShowFrame(frame->LeftEnergy, frame->LeftSpecial);
    _screens.EnqueueFrameData(frame);
}

// Upgrades of the opponent's base are ignored, as the panel shows only the player's. The table and
// starting level are read from the current start data, so without a left side there is nothing to
// update.
void WarfrayTracker::OnPlayerBaseUpgraded(const BaseLevelUpgraded& message) {
    if (message.Team != Team::Left) return;
    const std::shared_ptr<const StartGameCommand> command = _startCommands.GetStartData();
    if (!command || !command->Left) return;
    const auto& upgrades = command->Left->Upgrades;
    // The row after the level just reached holds the next price; the max keeps a level below -1
    // from becoming a huge index.
    const auto next = static_cast<std::size_t>(std::max(message.Level + 1, 0));
    // The level shown counts from where the battle began: starting at 2 and reaching 3 shows 1,
    // with the cost taken from row 4. When no such row exists the cost falls back to 1.
    _screens.SetUpgradeText({.IsMax = message.IsMax,
                             .Level = message.Level - command->Left->InitialBaseLevel,
                             .UpgradeCost = next < upgrades.size() ? upgrades[next].CostEnergy : 1,
                             .MaxEnergy = message.MaxEnergy});
}

void WarfrayTracker::OnGamePaused(const GamePaused& message) {
    // A tutorial step pauses the battle under its own overlay.
    if (message.PauseReason == PauseReason::Tutorial) return;
    _screens.SetPauseHud(message.Paused);
}

// A surrender goes directly to the closing flow as a loss; this handler pays no reward and logs no
// result. _battle is cleared first, so units and frames that still arrive are not shown.
void WarfrayTracker::OnGiveUp(const GiveUpGame& message) {
    if (!message.StartGameCommand) return;
    _battle.reset();
    _battleAnimationService.MakeCloseBattleFlow({.Outcome = BattleOutcome::Lose,
                                                 .LocationId = message.StartGameCommand->LocationId,
                                                 .NextChapter = false,
                                                 .Type = message.StartGameCommand->GameType});
}

// ---- The end

std::vector<Game::Currency::PlayerCurrency> WarfrayTracker::ArenaRewards(std::int64_t cups,
                                                                         BattleOutcome outcome) const {
    // Picks the first row whose Cups exceed the player's, or the last usable row when none does,
    // and so relies on the rows standing in ascending order of Cups. With rows at 100, 200 and
    // 300, a player with 100 cups gets the 200 row and one with 500 gets the 300 row.
    const auto rows = _rewards.GameConfig.Database().Get<Game::Config::PvpRewardConfigTable>().All();
    // The explicit reference return type avoids copying a reward list for each row. Any outcome
    // other than Win reads LoseRewards.
    const auto listOf = [outcome](const Game::Configs::Player::PvpRewardConfig& row) -> const auto& {
        return outcome == BattleOutcome::Win ? row.WinRewards : row.LoseRewards;
    };
    const Game::Configs::Player::PvpRewardConfig* chosen = nullptr;
    for (std::ptrdiff_t i = 0; i < rows.Count(); ++i) {
        const auto& row = rows[i];
        // Skipped before it can be chosen, so a row without rewards for this outcome never
        // replaces an earlier row that has some.
        if (listOf(row).empty()) continue;
        chosen = &row;
        if (row.Cups > cups) break;
    }
    return chosen ? listOf(*chosen) : std::vector<Game::Currency::PlayerCurrency>{};
}

std::vector<Game::Currency::PlayerCurrency> WarfrayTracker::LevelRewards(LocationId locationId,
                                                                         BattleOutcome outcome) const {
    // Wins and losses have rows of their own. A missing row gives an empty list, which OnGameEnd
    // logs and otherwise treats as no rewards.
    const auto* row =
        _rewards.GameConfig.Database()
            .Get<Game::Config::LevelRewardConfigTable>()
            .TryFindByChapterAndLevelAndOutcome({locationId.Chapter, locationId.Level, outcome});
    return row ? row->Rewards : std::vector<Game::Currency::PlayerCurrency>{};
}

// Moves the campaign on after a win and returns true only when that enters a new chapter. It
// advances from the player's stored position, not from the battle's location, and must run once
// per win, since each call moves one level further.
bool WarfrayTracker::LevelCompleted(BattleOutcome outcome) {
    const auto& player = _playerDataStore.PlayerData();
    if (outcome != BattleOutcome::Win || !player) return false;
    const std::int32_t chapter = player->Chapter;
    const std::int32_t level = player->Level;
    std::int32_t levelsInChapter = 0;
    std::int32_t lastChapter = 0;
    // One pass counts the current chapter's levels and finds the highest chapter. The count serves
    // as the last level's number, so levels must be numbered from 1 without gaps.
    for (const auto& row : _rewards.GameConfig.Database().Get<Game::Config::LevelConfigTable>().Rows()) {
        if (row.Chapter == chapter) ++levelsInChapter;
        lastChapter = std::max(lastChapter, row.Chapter);
    }
    ++player->TotalLevel;
    bool nextChapter = false;
    // In a chapter of 10 levels with more chapters to come, winning level 10 gives 11 > 10 and
    // leads to level 1 of the next chapter; winning level 4 just leads to level 5.
    if (level + 1 > levelsInChapter && chapter < lastChapter) {
        player->Chapter = chapter + 1;
        player->Level = 1;
        nextChapter = true;
    } else if (level + 1 <= levelsInChapter) {
        player->Level = level + 1;
    }
    // On the last level of the last chapter the position stays and the level is played again.
    if (player->Stats) player->Stats->AttemptsToBeatCurrentCampaignLevel = 0;
    return nextChapter;
}

// Settles the result first and shows it last: rewards are chosen and paid, the campaign moves on
// and the result is logged before the delay, so the outcome screen reads final values. The outcome
// is taken by value because the coroutine still needs it after the delay, when the published
// message may be gone.
Runtime::Task<> WarfrayTracker::OnGameEnd(LocationBattleOutcome outcome) {
    _battleCommandListener.ExitGame();
    _battle.reset();
    const auto& player = _playerDataStore.PlayerData();
    // The arena row is picked by the cups held now, before the deposits below change them.
    const bool arena = outcome.Type == WarfrayType::Arena;
    // A level without a reward row pays nothing; the rest of the end goes on, the outcome screen
    // and its way back to the menu included.
    const std::vector<Game::Currency::PlayerCurrency> rewards =
        arena ? ArenaRewards(player && player->Currencies ? player->Currencies->Cups : 0, outcome.Outcome)
              : LevelRewards(outcome.LocationId, outcome.Outcome);
    if (rewards.empty()) Runtime::Log::Warning("The battle's end has no reward row; it pays nothing");

    _rewards.Audio.PlaySound(outcome.Outcome == BattleOutcome::Win ? WinSound : LoseSound);

    bool nextChapter = false;
    // Taken before a win sets the count back: the report says how many tries the level took.
    std::int32_t attempts = player && player->Stats ? player->Stats->AttemptsToBeatCurrentCampaignLevel : 0;
    // An arena battle leaves the campaign position and idle coins alone. Both branches run before
    // LogLevel, which reads the player's stored position and arena difficulty for the arena
    // report.
    if (arena) {
        _arenaService.AdjustDifficulty(outcome.Outcome);
    } else {
        _rewards.IdleSafe.IncreaseIdleCoins(outcome.Outcome, outcome.LocationId);
        nextChapter = LevelCompleted(outcome.Outcome);
    }

    Shared::Entities::PlayerData::UnitData wonUnit{};
    const CurrencyOperationContext context = CurrencyOperationContext::SPOutcome(outcome.Outcome);
    for (const Game::Currency::PlayerCurrency& reward : rewards) {
        // Only a number the top bar shows is held for its fly-in, and only while a deposit moved it
        // away from the balance: nothing else would ever release it.
        const bool shown = Game::Services::IHudCurrencyDisplay::IsHudCurrency(reward.Type);
        if (shown) _rewards.CurrencyTweens.FreezeDisplayValue(reward.Type, true);
        // A refused deposit releases the number at once; otherwise it would stay frozen with no
        // fly-in to free it.
        if (!_rewards.Wallet.TryDeposit(reward, context) && shown)
            _rewards.CurrencyTweens.FreezeDisplayValue(reward.Type, false);
        // A single unit can be shown, so a later unit reward replaces an earlier one, and one that
        // yields no unit sets it back to all zero.
        if (reward.Type == CurrencyType::Unit)
            wonUnit = _rewards.Units.GetNewUnitFromCurrency(reward).value_or(
                Shared::Entities::PlayerData::UnitData{});
    }
    LogLevel(outcome, rewards, attempts);

    co_await _loop.DelayMilliseconds(OutcomeDelayMilliseconds, Runtime::TimeKind::Real);

    const Game::Services::SimpleUserData opponent = _arenaService.GetCurrentRandomUser();
    // Player cups are read only now, after the deposits, so the panel shows the new total.
    _screens.SetOutcome(
        {.Rewards = rewards,
         .UnitData = wonUnit,
         .Outcome = outcome.Outcome,
         .LevelCompleted = outcome.LocationId,
         .NextChapter = nextChapter,
         .Type = outcome.Type,
         .UserName = player && player->Identity ? player->Identity->Name.value_or("") : "",
         .OpponentName = opponent.Name,
         .PlayerTrophies = std::to_string(player && player->Currencies ? player->Currencies->Cups : 0),
         .OpponentTrophies = std::to_string(_arenaService.FakeOpponentCups()),
         .OpponentAvatar = opponent.AvatarId});
}

// Sends one result event per battle: arena battles return early with theirs, and campaign battles
// split into lost and won. The caller passes attempts in because a win has already reset the
// stored count.
void WarfrayTracker::LogLevel(const LocationBattleOutcome& outcome,
                              const std::vector<Game::Currency::PlayerCurrency>& rewards,
                              std::int32_t attempts) {
    const std::int64_t coins = LastCount(rewards, CurrencyType::Coins);
    const std::int64_t cups = LastCount(rewards, CurrencyType::Cups);
    const LevelStats& stats = outcome.LevelStats;
    const std::int32_t troops = stats.GetTroopTotalEnergy();
    // Energy spent on troops and on base upgrades is added up: 120 and 30 report a total of 150.
    const std::int32_t total = troops + stats.EnergyUsedUpgrade;
    // The cast drops the fraction, so 93.8 seconds are reported as 93.
    const auto seconds = static_cast<std::int32_t>(stats.GameplaySeconds);
    const auto& player = _playerDataStore.PlayerData();

    if (outcome.Type == WarfrayType::Arena) {
        _telemetry.Enqueue(
            TelemetryKey::PvpDone,
            TelemetryKey::PvpDoneEvent{
                .Outcome = std::string(mox::core::EnumName(outcome.Outcome).value_or("Unknown")),
                .SinglePlayerLevel = player ? LocationId{player->Chapter, player->Level} : LocationId{},
                .PvpTier = outcome.PvpAdditionalData.PvpTier,
                .PvpId = outcome.PvpAdditionalData.PvpId,
                .Difficulty = player && player->Stats ? player->Stats->PvpDifficulty : 0,
                .GamePlaySeconds = seconds,
                .CoinsEarned = coins,
                .CupsEarned = cups,
                .EnergyUsedTotal = total,
                .EnergyUsedUpgrade = stats.EnergyUsedUpgrade,
                .EnergyUsedTroopsTotal = troops,
                .EnergyUsedTroops = stats.EnergyUsedTroops});
        return;
    }
    const std::int32_t level = outcome.LocationId.GetNumberValue();
    // Everything but a win counts as a failure here, an Unknown outcome included.
    if (outcome.Outcome != BattleOutcome::Win) {
        _telemetry.Enqueue(TelemetryKey::LevelFailed,
                           TelemetryKey::LevelLoseEvent{.Level = outcome.LocationId,
                                                        .CoinsEarned = coins,
                                                        .CupsEarned = cups,
                                                        .Difficulty = stats.Difficulty});
        _analytics.ReportLevel(LevelProgress::Fail, level, attempts);
        return;
    }
    _telemetry.Enqueue(TelemetryKey::LevelDone,
                       TelemetryKey::LevelDoneEvent{.Level = outcome.LocationId,
                                                    .GamePlaySeconds = seconds,
                                                    .CoinsEarned = coins,
                                                    .CupsEarned = cups,
                                                    .EnergyUsedTotal = total,
                                                    .EnergyUsedUpgrade = stats.EnergyUsedUpgrade,
                                                    .EnergyUsedTroopsTotal = troops,
                                                    .EnergyUsedTroops = stats.EnergyUsedTroops});
    // Within this function only a campaign win gets this far, as arena battles and losses have
    // already returned.
    _rewards.Adjust.Log(Game::Services::AdjustTelemetryKey::LevelComplete);
    _analytics.ReportLevel(LevelProgress::Complete, level, attempts);
}

} // namespace Game::Battle
