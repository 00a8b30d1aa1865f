#pragma once
// The main scene's battle services in a container scope of their own, on a frame loop stepped by
// hand and a device clock that moves only when a test says so. The configuration is a small set of
// rows written through the configuration image, and the player is a brand-new player's record
// that each test may change before the scope is built.
#include "battle/runner/BattleBotRunner.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSetup.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "config/DatabaseBuilder.h"
#include "config/MemoryDatabase.h"
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "online/telemetry/Telemetry.h"
#include "platform/net/HttpPoster.h"
#include "playerdata/NewPlayer.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Clock.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/Log.h"
#include "runtime/Random.h"
#include "services/alerts/AlertService.h"
#include "services/config/GameConfigService.h"
#include "services/config/LevelDataService.h"
#include "services/messages/MenuMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/research/ResearchService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BattleTesting {

using namespace Game::Configs::Player;
using Game::Battle::BattleBotRunner;
using Game::Battle::BattleSetup;
using Game::Battle::BattleSimulationRunner;
using Game::Battle::WarfrayType;
using Shared::Entities::Game::LocationId;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::SpawnUnitCommand;
using Shared::Simulation::Commands::StartGameCommand;
using Shared::Simulation::Entities::Targeting;
using Shared::Simulation::Entities::Team;
using PlayerRecord = Shared::Entities::PlayerData::PlayerData;
using OwnedUnit = Shared::Entities::PlayerData::UnitData;

inline constexpr Targeting GroundAndBase = Targeting::Ground | Targeting::Building;

inline EnemyUnitData Enemy(UnitType type, std::string visual, double health, std::int32_t visualLevel = 1) {
    return {.UnitType = type,
            .VisualAddress = std::move(visual),
            .MovementSpeed = type == UnitType::Troop ? 1.0 : 0.0,
            .Damage = 3,
            .AttackRange = 1,
            .AttackCooldown = 1,
            .AttackAnimLength = 0.5,
            .MaxHealth = health,
            .SpawnCooldown = 4,
            .SpawnIdleTime = 0.5,
            .KickBackDistance = 9,
            .TargetSelf = type == UnitType::Building ? GroundAndBase : Targeting::Ground,
            .TargetAttack = GroundAndBase,
            .VisualLevel = visualLevel};
}

/// The configuration of every test: the player's base, four troops (one without upgrade rows),
/// a general, three base levels, research, two campaign levels and one arena opponent.
struct Rows {
    std::vector<UnitConfig> Units{
        {.Type = UnitType::Building, .Id = 1, .TargetSelf = Targeting::Air},
        {.Type = UnitType::Troop,
         .Id = 1,
         .EnergyCost = 10,
         .SpawnCooldown = 2,
         .Ability = SpecialAbility::Puncher,
         .SpawnIdleTime = 0.25,
         .SpawnType = UnitSpawnType::InFrontOfTower,
         .TargetSelf = Targeting::Ground,
         .TargetAttack = GroundAndBase},
        // A catapult that reaches across the whole lane and fells any base with one stone.
        {.Type = UnitType::Troop,
         .Id = 2,
         .EnergyCost = 20,
         .SpawnCooldown = 30,
         .TargetSelf = Targeting::Ground,
         .TargetAttack = GroundAndBase},
        {.Type = UnitType::Troop, .Id = 3, .EnergyCost = 5},
        // A giant that costs more energy than a battle starts with.
        {.Type = UnitType::Troop, .Id = 4, .EnergyCost = 80, .TargetSelf = Targeting::Ground},
        {.Type = UnitType::General,
         .Id = 1,
         .EnergyCost = 99,
         .SpawnCooldown = 1.5,
         .Ability = SpecialAbility::Gunner,
         .SpawnIdleTime = 0.5,
         .TargetSelf = Targeting::Ground,
         .TargetAttack = Targeting::Ground}};
    std::vector<UnitUpgradeConfig> Upgrades{
        {.Type = UnitType::Building, .Id = 1, .Upgrade = 1, .Damage = 7, .AttackRange = 2, .MaxHealth = 1000},
        {.Type = UnitType::Building, .Id = 1, .Upgrade = 2, .MaxHealth = 1500},
        {.Type = UnitType::Troop,
         .Id = 1,
         .Upgrade = 1,
         .MovementSpeed = 1,
         .Damage = 5,
         .AttackRange = 1,
         .AoeRadius = 0.5,
         .AttackCooldown = 1,
         .AttackAnimLength = 0.5,
         .MaxHealth = 50},
        {.Type = UnitType::Troop,
         .Id = 1,
         .Upgrade = 2,
         .MovementSpeed = 1.25,
         .Damage = 6,
         .AttackRange = 1,
         .AttackCooldown = 1,
         .AttackAnimLength = 0.5,
         .MaxHealth = 60},
        {.Type = UnitType::Troop,
         .Id = 2,
         .Upgrade = 1,
         .Damage = 100000,
         .AttackRange = 100,
         .AttackCooldown = 1,
         .AttackAnimLength = 0.05,
         .MaxHealth = 10},
        {.Type = UnitType::Troop, .Id = 4, .Upgrade = 1, .MovementSpeed = 0.5, .MaxHealth = 500},
        {.Type = UnitType::General,
         .Id = 1,
         .Upgrade = 1,
         .MovementSpeed = 3,
         .Damage = 30,
         .AttackRange = 8,
         .AttackCooldown = 5,
         .AttackAnimLength = 0.5,
         .MaxHealth = 400}};
    std::vector<BaseUpgradeConfig> BaseLevels{{0, 0, 10, 100}, {1, 30, 20, 200}, {2, 60, 30, 300}};
    // Research 1 opens base levels 0 to 2, research 2 starts at 1, research 3 stops at 1.
    std::vector<ResearchUpgradeConfig> Research{{1, 0, 2, 0}, {2, 1, 1, 100}, {3, 0, 1, 200}};
    std::vector<LevelConfig> Levels{
        {.Chapter = 1, .Level = 1, .MapSize = 30, .BaseOffset = 3, .TroopOffset = 5},
        {.Chapter = 1, .Level = 2, .MapSize = 50, .BaseOffset = 5, .TroopOffset = 8}};
    std::vector<LevelBotConfig> Bots{
        {.Chapter = 1,
         .Level = 1,
         .LevelDifficulty = 1,
         .Building = Enemy(UnitType::Building, "bot_tower_easy", 300),
         .Units = {Enemy(UnitType::Troop, "bot_troop_easy", 20)},
         .SpawnGroups =
             {{.AfterBase = 100, .Count = -1, .DelayFrom = 5, .DelayTo = 5, .TroopIndex = 0, .GroupId = 1}},
         .MaxUnits = 2},
        {.Chapter = 1,
         .Level = 1,
         .LevelDifficulty = 3,
         .Building = Enemy(UnitType::Building, "bot_tower_hard", 900),
         .Units = {Enemy(UnitType::Troop, "bot_troop_a", 30, 2),
                   Enemy(UnitType::Troop, "bot_troop_b", 40, 3)},
         .SpawnGroups =
             {{.AfterBase = 100, .Count = -1, .DelayFrom = 2, .DelayTo = 3, .TroopIndex = 1, .GroupId = 1}},
         .MaxUnits = 4},
        // A level without a level row: it plays on the default lane.
        {.Chapter = 2,
         .Level = 1,
         .LevelDifficulty = 2,
         .Building = Enemy(UnitType::Building, "bot_tower_2", 500),
         .Units = {Enemy(UnitType::Troop, "bot_troop_2", 30)},
         .MaxUnits = 1}};
    std::vector<FakePvpConfig> Arena{
        {.Id = 5,
         .LocationId = {1, 2},
         .Building = Enemy(UnitType::Building, "arena_tower", 800),
         // Written as a troop: the battle makes every arena general a gunner general.
         .General = Enemy(UnitType::Troop, "arena_general", 250, 4),
         .Units = {Enemy(UnitType::Troop, "arena_troop", 35, 4)},
         .SpawnGroups = {{.AfterBase = 100, .Count = -1, .DelayFrom = 1, .DelayTo = 1, .GroupId = 7}},
         .MaxUnits = 3,
         .SingleProgress = 2,
         .SingleProgressId = 11}};

    [[nodiscard]] std::shared_ptr<const Game::Config::MemoryDatabase> Build() const {
        const auto image = Game::Config::DatabaseBuilder()
                               .Append(Units)
                               .Append(Upgrades)
                               .Append(BaseLevels)
                               .Append(Research)
                               .Append(Levels)
                               .Append(Bots)
                               .Append(Arena)
                               .BuildImage();
        return std::make_shared<const Game::Config::MemoryDatabase>(image);
    }
};

/// A brand-new player: base 1, troop 1 and general 1 at upgrade 1, one deck holding troop 1 in its
/// first slot, campaign level 1-1, research level 1.
inline PlayerRecord NewPlayer() { return Shared::Entities::PlayerData::NewPlayerRecord(); }

/// The player's current deck, slot by slot.
inline std::vector<OwnedUnit>& DeckSlots(PlayerRecord& record) {
    return *record.DeckData->Decks->front().Units;
}

inline void Own(PlayerRecord& record, OwnedUnit unit) { record.Units->push_back(unit); }

/// Draws a fixed fraction of every range.
class FixedRandom final : public Runtime::IRandom {
public:
    float Fraction = 0;
    float Value() override { return Fraction; }
    float Range(float min, float max) override { return min + (max - min) * Fraction; }
    std::int32_t NextInt(std::int32_t) override { return 0; }
};

struct ShownAlert {
    std::string Text;
    Game::Services::AlertType Type = Game::Services::AlertType::None;
    float Seconds = 0;
    bool operator==(const ShownAlert&) const = default;
};

class AlertScreen final : public Game::Services::IAlertView {
public:
    std::vector<ShownAlert> Shown;
    Runtime::Task<> CreateAlert(std::string text, Game::Services::AlertType type, float seconds) override {
        Shown.push_back({std::move(text), type, seconds});
        co_return;
    }
};

class NoTutorialScreen final : public Game::Services::ITutorialPresenter {
public:
    Runtime::Task<std::unique_ptr<Game::Services::IPreparedTutorialStep>>
    PrepareStep(Game::Configs::Tutorial::TutorialStep) override {
        co_return nullptr;
    }
    void Hide() override {}
    Runtime::Task<> RunAction(std::string) override { co_return; }
    void SetEnergyUpgradeArrow(bool) override {}
};

class NoResearchPopup final : public Game::Services::IResearchPopupView {
public:
    Runtime::Task<> Obtain() override { co_return; }
    void SetUpAndOpen() override {}
};

/// Keeps every message of one type that was published while it lives, and notes its name in a
/// journal shared by the recorders of one test, so that tests can read the order of messages.
template <class M>
class Heard {
public:
    Heard(Runtime::ISubscriber<M>& broker, std::vector<std::string>& journal, std::string name)
        : _subscription(broker.Subscribe([this, &journal, name = std::move(name)](const M& message) {
              Messages.push_back(message);
              journal.push_back(name);
          })) {}

    [[nodiscard]] std::size_t Count() const { return Messages.size(); }
    const M& Last() const { return Messages.back(); }

    std::vector<M> Messages;

private:
    Runtime::Subscription _subscription;
};

/// The battle services of the main scene over one configuration and one player record.
class BattleScene {
public:
    struct Options {
        Rows Config;
        PlayerRecord Player = NewPlayer();
        /// The bot plays the opponent; runner tests leave it out to command both sides themselves.
        bool WithBot = false;
    };

    explicit BattleScene(Options options);
    ~BattleScene();
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    /// One frame of `seconds`, the device clock moved on by as much first.
    void Step(double seconds = 0.1) {
        clock.Advance(seconds);
        loop.RunFrame(seconds);
    }
    void Steps(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }
    /// Runs 0.1 s frames until `done` holds, at most `limit` of them; false when it never held.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }

    /// CreateGame and SetupGame for a command that must exist.
    void Create(const std::shared_ptr<StartGameCommand>& command) {
        ASSERT_NE(command, nullptr);
        runner->CreateGame(command);
        runner->SetupGame();
    }
    /// A campaign battle at 1-1, set up and started.
    void StartCampaign(LocationId location = {1, 1}) {
        Create(runner->GetBotStartGameCommand(location));
        runner->StartGame();
    }
    void StartArena() {
        Create(runner->GetBotStartGameCommand(5, OpponentLocationId{1, 2}));
        runner->StartGame();
    }

    template <class M>
    Runtime::MessageBroker<M>& Broker() {
        return scope->Resolve<Runtime::MessageBroker<M>>();
    }
    [[nodiscard]] PlayerRecord& Player() const {
        return *scope->Resolve<Game::Services::PlayerData::PlayerDataStore>().PlayerData();
    }
    [[nodiscard]] std::string PendingTelemetry() const {
        return scope->Resolve<Game::Services::Telemetry::Telemetry>().PendingEvents();
    }

    // Members die in reverse: the scope goes first, while the loop and the clocks still stand.
    Runtime::LogCapture log;
    Runtime::ManualClock clock{mox::core::DateTime(2030, 1, 1).Ticks()};
    ServerTime serverTime;
    Runtime::FrameLoop loop;
    FixedRandom random;
    AlertScreen alerts;
    NoTutorialScreen tutorialScreen;
    NoResearchPopup researchPopup;
    mox::platform::net::HttpPoster poster{loop};
    std::shared_ptr<Runtime::LifetimeScope> scope;
    BattleSimulationRunner* runner = nullptr;
    BattleSetup* setup = nullptr;
    BattleBotRunner* bot = nullptr;

private:
    Runtime::Subscription _clockTick;
};

} // namespace BattleTesting
