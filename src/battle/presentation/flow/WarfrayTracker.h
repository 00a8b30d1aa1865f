#pragma once
/// The battle flow of the main scene. It starts battles (PrepareBattle, for a campaign level or an
/// arena match): the start command from the runner, the curtain, the unit visuals of both sides,
/// the menu off, the level scenery, the battle scene and HUD, the runner's set-up, the curtain
/// opening (with the countdown, the arena countdown, or the first battle's tutorial) and the start.
/// While a battle runs it relays the runner's messages to the battle scene and the HUD, turns the
/// HUD's troop buttons into spawns and a given-up battle into the post-battle close flow. When a
/// battle ends it pays the rewards, moves the campaign on and shows the outcome screen.
///
/// A battle that cannot be prepared, whether its command cannot be built or a step of its start
/// fails, answers false with the player back on a usable menu and input unblocked; the caller,
/// which took the level's energy, gives it back.
///
/// Its one piece of state is the battle it shows: messages that belong to no battle it started
/// (a frame published while a battle is left) reach neither the scene nor the HUD. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/presentation/flow/BattleHudData.h"
#include "battle/presentation/flow/OutcomeData.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "battle/runner/IBattleCommandListener.h"
#include "config/CampaignRecords.h"
#include "online/telemetry/Telemetry.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/analytics/AdjustTelemetry.h"
#include "services/arena/ArenaService.h"
#include "services/audio/AudioHandler.h"
#include "services/config/GameConfigService.h"
#include "services/idle/IdleSafeService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/UnitService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/flows/IBattleFlowScreens.h"
#include "ui/flows/IHudCurrencyDisplay.h"
#include "ui/flows/PopupQueueService.h"

namespace Game::Battle {

/// The runner's queries that are not on IBattleCommandListener: building a battle's start command
/// and reading the running one. Null means none.
class IBattleStartCommands {
public:
    virtual ~IBattleStartCommands() = default;
    [[nodiscard]] virtual std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(Shared::Entities::Game::LocationId locationId) = 0;
    [[nodiscard]] virtual std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(std::int32_t opponentId, Game::Configs::Player::OpponentLocationId locationId) = 0;
    [[nodiscard]] virtual std::shared_ptr<const StartGameCommand> GetStartData() const = 0;
};

/// The main scene's runner answers them.
class RunnerStartCommands final : public IBattleStartCommands {
public:
    explicit RunnerStartCommands(BattleSimulationRunner& runner) : _runner(runner) {}
    std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(Shared::Entities::Game::LocationId locationId) override {
        return _runner.GetBotStartGameCommand(locationId);
    }
    std::shared_ptr<StartGameCommand>
    GetBotStartGameCommand(std::int32_t opponentId,
                           Game::Configs::Player::OpponentLocationId locationId) override {
        return _runner.GetBotStartGameCommand(opponentId, locationId);
    }
    [[nodiscard]] std::shared_ptr<const StartGameCommand> GetStartData() const override {
        return _runner.GetStartData();
    }

private:
    BattleSimulationRunner& _runner;
};

/// The battle messages the tracker hears, gathered so that its constructor names collaborators.
struct WarfrayTrackerMessages {
    Runtime::ISubscriber<TroopPurchase>& TroopPurchase;
    Runtime::ISubscriber<UnitSpawnMessage>& UnitSpawn;
    Runtime::ISubscriber<FrameDataMessage>& FrameData;
    Runtime::ISubscriber<BaseLevelUpgraded>& BaseUpgraded;
    Runtime::ISubscriber<LocationBattleOutcome>& BattleOutcome;
    Runtime::ISubscriber<GamePaused>& GamePaused;
    Runtime::ISubscriber<GiveUpGame>& GiveUp;

    WarfrayTrackerMessages(Runtime::ISubscriber<Game::Battle::TroopPurchase>& troopPurchase,
                           Runtime::ISubscriber<UnitSpawnMessage>& unitSpawn,
                           Runtime::ISubscriber<FrameDataMessage>& frameData,
                           Runtime::ISubscriber<BaseLevelUpgraded>& baseUpgraded,
                           Runtime::ISubscriber<LocationBattleOutcome>& battleOutcome,
                           Runtime::ISubscriber<Game::Battle::GamePaused>& gamePaused,
                           Runtime::ISubscriber<GiveUpGame>& giveUp)
        : TroopPurchase(troopPurchase),
          UnitSpawn(unitSpawn),
          FrameData(frameData),
          BaseUpgraded(baseUpgraded),
          BattleOutcome(battleOutcome),
          GamePaused(gamePaused),
          GiveUp(giveUp) {}
};

/// What only the end of a battle needs: the reward rows, the wallet, the won unit, the safe, the
/// win and loss sounds, the attribution milestone and the top bar numbers to freeze.
struct WarfrayRewardServices {
    Game::Services::GameConfigService& GameConfig;
    Game::Services::PlayerCurrencyService& Wallet;
    Game::Services::IHudCurrencyDisplay& CurrencyTweens;
    Game::Services::UnitService& Units;
    Game::Services::IdleSafeService& IdleSafe;
    Game::Services::Audio::AudioHandler& Audio;
    Game::Services::AdjustTelemetry& Adjust;

    WarfrayRewardServices(Game::Services::GameConfigService& gameConfig,
                          Game::Services::PlayerCurrencyService& wallet,
                          Game::Services::IHudCurrencyDisplay& currencyTweens,
                          Game::Services::UnitService& units, Game::Services::IdleSafeService& idleSafe,
                          Game::Services::Audio::AudioHandler& audio, Game::Services::AdjustTelemetry& adjust)
        : GameConfig(gameConfig),
          Wallet(wallet),
          CurrencyTweens(currencyTweens),
          Units(units),
          IdleSafe(idleSafe),
          Audio(audio),
          Adjust(adjust) {}
};

class WarfrayTracker final : public Runtime::IInitializable {
public:
    using LocationId = Shared::Entities::Game::LocationId;
    using BattleOutcome = Game::Configs::Player::BattleOutcome;
    using PlayerCurrency = Game::Currency::PlayerCurrency;

    static constexpr std::string_view WinSound = "BattleWon";
    static constexpr std::string_view LoseSound = "BattleLose";
    /// Between the end of a battle and its outcome screen, in real milliseconds.
    static constexpr std::int64_t OutcomeDelayMilliseconds = 2000;

    WarfrayTracker(WarfrayTrackerMessages& messages, WarfrayRewardServices& rewards,
                   Game::Services::IBattleFlowScreens& screens, IBattleStartCommands& startCommands,
                   IBattleCommandListener& battleCommandListener,
                   Game::Services::PopupQueueService& popupQueueService,
                   Game::Services::BattleAnimationService& battleAnimationService,
                   Game::Services::TutorialService& tutorialService,
                   Game::Services::ArenaService& arenaService,
                   Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                   Game::Services::Telemetry::Telemetry& telemetry,
                   mox::platform::analytics::IAnalyticsSdk& analytics, Runtime::FrameLoop& loop);
    ~WarfrayTracker() override;
    WarfrayTracker(const WarfrayTracker&) = delete;
    WarfrayTracker& operator=(const WarfrayTracker&) = delete;

    /// Subscribes to the battle messages for the life of the scope.
    void Initialize() override;

    /// A campaign battle at `locationId` (the player's current level), after the home screen has
    /// taken its energy. Ends once the battle has started, with true; with false when it could not
    /// be prepared, by which time the menu is usable again.
    Runtime::Task<bool> PrepareBattle(LocationId locationId);
    /// An arena battle against the opponent the arena service picked. False as above.
    Runtime::Task<bool> PrepareBattle(std::int32_t opponentId,
                                      Game::Configs::Player::OpponentLocationId locationId,
                                      Game::UI::Handlers::PvpAdditionalData pvpAdditionalData);

    /// The start shared by both kinds of battle; fails with the first step that fails.
    Runtime::Task<> CreateBattle(std::shared_ptr<const StartGameCommand> startCommand);
    /// Both sides' unit visuals (bases, deck troops, the generals' scenery) into the cache.
    Runtime::Task<> PreloadUnits(std::shared_ptr<const StartGameCommand> startCommand);
    Runtime::Task<> LoadWarfrayHud(std::shared_ptr<const StartGameCommand> startCommand);

    /// The HUD's troop slots for the player's side: one per element of Left.Units, empty where it
    /// holds no troop.
    [[nodiscard]] static std::vector<std::optional<Data::TroopStartData>>
    TroopSlots(const Shared::Simulation::Commands::GamePlayerSetup& left);
    /// The base-upgrade button and energy panel at the start, from the player's side.
    [[nodiscard]] static Game::Services::InitialBaseLevel
    BaseLevelAtStart(const Shared::Simulation::Commands::GamePlayerSetup& left);

    /// The end of a battle: rewards, sound, progress, deposits, telemetry, then the outcome screen.
    Runtime::Task<> OnGameEnd(LocationBattleOutcome outcome);
    /// The campaign position after a battle: true when a win moved it into the next chapter.
    bool LevelCompleted(BattleOutcome outcome);
    /// The arena reward row for `cups`: the first row above the cups whose list for the outcome is
    /// not empty, else the last such row; empty when no row has such a list.
    [[nodiscard]] std::vector<PlayerCurrency> ArenaRewards(std::int64_t cups, BattleOutcome outcome) const;
    /// The campaign level's reward row for the outcome; empty when it has none.
    [[nodiscard]] std::vector<PlayerCurrency> LevelRewards(LocationId locationId,
                                                           BattleOutcome outcome) const;

private:
    Runtime::Task<bool> StartOrRecover(std::shared_ptr<StartGameCommand> command);
    void LogLevel(const LocationBattleOutcome& outcome, const std::vector<PlayerCurrency>& rewards,
                  std::int32_t attempts);
    [[nodiscard]] bool IsShownBattle() const;

    void TroopPurchased(const TroopPurchase& message);
    void OnUnitSpawned(const UnitSpawnMessage& data);
    void OnFrameData(const FrameDataMessage& frame);
    void OnPlayerBaseUpgraded(const BaseLevelUpgraded& message);
    void OnGamePaused(const GamePaused& message);
    void OnGiveUp(const GiveUpGame& message);

    WarfrayTrackerMessages& _messages;
    WarfrayRewardServices& _rewards;
    Game::Services::IBattleFlowScreens& _screens;
    IBattleStartCommands& _startCommands;
    IBattleCommandListener& _battleCommandListener;
    Game::Services::PopupQueueService& _popupQueueService;
    Game::Services::BattleAnimationService& _battleAnimationService;
    Game::Services::TutorialService& _tutorialService;
    Game::Services::ArenaService& _arenaService;
    Game::Services::PlayerData::PlayerDataStore& _playerDataStore;
    Game::Services::Telemetry::Telemetry& _telemetry;
    mox::platform::analytics::IAnalyticsSdk& _analytics;
    Runtime::FrameLoop& _loop;

    /// The battle being shown, from CreateBattle until it ends or is given up.
    std::shared_ptr<const StartGameCommand> _battle;
    Runtime::DisposableBag _subscriptions;
    // Last: the running end handlers die before what they use.
    Runtime::TaskGroup _handlers;
};

} // namespace Game::Battle
