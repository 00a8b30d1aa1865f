/*
 * Plays the battle campaign by program on simulated time and records how many attempts each level
 * took, how long they lasted and what they earned. PlayCampaign builds a World, which wires the
 * game's services to a manual clock and a brand-new player record, and runs an Autoplayer over it.
 * Between battles the Autoplayer lets time pass, summons, fills the deck and may spend coins; in
 * battle it steps the world in 0.1 s frames and gives orders from the last frame received and from
 * Lane, which rebuilds troop positions out of messages. The player record is the shared state:
 * Finish moves its chapter and level, and Play reads them afresh for the next round. FormatTable
 * turns the collected result into text.
 */
#include "Autoplayer.h"

#include "battle/runner/BattleBotRunner.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSetup.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "online/shared/MenuMessages.h"
#include "online/telemetry/Telemetry.h"
#include "platform/net/HttpPoster.h"
#include "playerdata/NewPlayer.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Clock.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/Log.h"
#include "runtime/MessageBroker.h"
#include "runtime/Random.h"
#include "services/alerts/AlertService.h"
#include "services/config/GameConfigService.h"
#include "services/config/LevelDataService.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/idle/IdleSafeService.h"
#include "services/messages/MenuMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/research/ResearchService.h"
#include "services/summon/SummonService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "services/wallet/PlayerCurrencyService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace Game::Balance {

namespace {

namespace Services = Game::Services;
namespace Battle = Game::Battle;
namespace Events = Game::Services::PlayerData::Events;
using Game::Configs::Player::BattleOutcome;
using Game::Currency::CurrencyOperation;
using Game::Currency::CurrencyOperationContext;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using mox::core::DateTime;
using mox::core::DateTimeKind;
using Shared::Entities::Game::LocationId;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::SpawnUnitCommand;
using Shared::Simulation::Entities::Team;
using PlayerRecord = Shared::Entities::PlayerData::PlayerData;
using OwnedUnit = Shared::Entities::PlayerData::UnitData;

// The screens the services would call up: nobody is looking.
class NoAlerts final : public Services::IAlertView {
public:
    // Finishes without waiting for anyone, so a service that awaits the alert can go on at once.
    Runtime::Task<> CreateAlert(std::string, Services::AlertType, float) override { co_return; }
};
// PrepareStep yields a null step and RunAction ends at once, so no tutorial waits for a tap that
// cannot come.
class NoTutorials final : public Services::ITutorialPresenter {
public:
    Runtime::Task<std::unique_ptr<Services::IPreparedTutorialStep>>
    PrepareStep(Game::Configs::Tutorial::TutorialStep) override {
        co_return nullptr;
    }
    void Hide() override {}
    Runtime::Task<> RunAction(std::string) override { co_return; }
    void SetEnergyUpgradeArrow(bool) override {}
};
class NoResearchPopup final : public Services::IResearchPopupView {
public:
    Runtime::Task<> Obtain() override { co_return; }
    void SetUpAndOpen() override {}
};
class NoSafeView final : public Services::IIdleSafeView {
public:
    void FreezeCoinDisplay(bool) override {}
    Runtime::Task<> SpawnCoinParticles() override { co_return; }
    void ShowCoinGain(std::int32_t) override {}
    Runtime::Task<> RedrawSafeButton() override { co_return; }
};

/// The main scene's services on a hand-stepped frame loop, with a brand-new player.
class World {
public:
    // The order matters: the server time is set from the manual clock first, then the container is
    // filled and built, and last the player record is put in the store. The callbacks capture
    // `this`, so the World must stay at one address for its whole life.
    World(std::shared_ptr<const Game::Config::MemoryDatabase> database, std::uint64_t seed)
        : serverTime([this] { return DateTime(clock.UtcNowTicks(), DateTimeKind::Utc); },
                     [](DateTime) { return mox::core::TimeSpan::Zero(); }),
          random(seed) {
        serverTime.Update(DateTime(clock.UtcNowTicks(), DateTimeKind::Utc));
        // Ticks the server time once per frame. The subscription is kept in a member, so the tick
        // lasts as long as the World does.
        _clockTick = loop.Add(Runtime::Phase::Update, [this] { serverTime.Tick(); });

        Runtime::ContainerBuilder builder;
        // Instances registered here are members of the World, declared before the scope, so they
        // are still alive while the scope is being torn down.
        builder.RegisterInstance(serverTime);
        builder.RegisterInstance<Runtime::IRandom>(random);
        builder.RegisterInstance<Services::IAlertView>(_alerts);
        builder.RegisterInstance<Services::ITutorialPresenter>(_tutorials);
        builder.RegisterInstance<Services::IResearchPopupView>(_researchPopup);
        builder.RegisterInstance<Services::IIdleSafeView>(_safeView);
        // The lambda holds its own share of the database, so the tables stay alive as long as the
        // factory does.
        builder.Register<Services::GameConfigService>([database](Runtime::LifetimeScope&) {
            return std::make_unique<Services::GameConfigService>(database);
        });
        builder.RegisterMessageBroker<Events::PlayerDataLoaded>();
        builder.RegisterMessageBroker<Events::PlayerDataCreatedNew>();
        builder.Register<Services::PlayerData::PlayerDataStore>();
        builder.RegisterMessageBroker<Services::Utility::ApplicationFlow::Pause>();
        builder.RegisterMessageBroker<Services::Menu::MainSceneLoaded>();
        builder.RegisterAsyncMessageBroker<Services::Menu::ToggleSection>();
        // Events are only queued: the send loop's first batch would be due long after the campaign.
        builder.Register<Services::Telemetry::Telemetry>([this](Runtime::LifetimeScope& built) {
            return std::make_unique<Services::Telemetry::Telemetry>(
                built.Resolve<Services::PlayerData::PlayerDataStore>(), built.Resolve<ServerTime>(), _poster,
                Services::Telemetry::TelemetrySettings{
                    .Url = "http://127.0.0.1:9/proc/", .Version = "balance", .DelayInSeconds = 1e6F},
                loop, built.Resolve<Runtime::MessageBroker<Services::Utility::ApplicationFlow::Pause>>(),
                built.Resolve<Runtime::AsyncMessageBroker<Services::Menu::ToggleSection>>(),
                built.Resolve<Runtime::MessageBroker<Services::Menu::MainSceneLoaded>>());
        });
        builder.RegisterMessageBroker<Services::CurrencyChanged>();
        builder.RegisterMessageBroker<Services::UnlockedNewUnit>();
        builder.RegisterMessageBroker<Services::NotificationBubbleStatusChange>();
        builder.RegisterMessageBroker<Services::TutorialShown>();
        builder.RegisterMessageBroker<Services::IdleCoinsChanged>();
        builder.RegisterMessageBroker<Services::Messages::PrivacyPolicyAgree>();
        builder.RegisterMessageBroker<Services::Messages::BattlePlay>();
        builder.Register<Services::AlertService>();
        builder.Register<Services::DeckService>();
        builder.Register<Services::LevelDataService>();
        builder.Register<Services::PlayerCurrencyService>();
        builder.Register<Services::NotificationBubbleService>();
        builder.Register<Services::TutorialService>();
        builder.Register<Services::ResearchService>();
        builder.Register<Services::SummonService>();
        builder.Register<Services::UpdateEnergyService>();
        builder.Register<Services::IdleSafeService>();

        builder.RegisterMessageBroker<Battle::UnitSpawnMessage>();
        builder.RegisterMessageBroker<Battle::GamePaused>();
        builder.RegisterMessageBroker<Battle::FrameDataMessage>();
        builder.RegisterMessageBroker<Battle::BaseLevelUpgraded>();
        builder.RegisterMessageBroker<Battle::SpecialAbilityActivated>();
        builder.RegisterMessageBroker<Battle::LocationBattleOutcome>();
        builder.RegisterMessageBroker<Battle::WarfrayStarted>();
        builder.RegisterMessageBroker<Battle::GiveUpGame>();
        builder.Register<Battle::BattlePublishers>();
        builder.Register<Battle::BattleSetup>();
        builder.Register<Battle::BattleSimulationRunner>().As<Battle::IBattleCommandListener>().AsSelf();
        builder.Register<Battle::BattleBotRunner>();

        // The record is in place before the entry points initialise, as after a start-up load.
        scope = std::move(builder).Build(loop);
        Resolve<Services::PlayerData::PlayerDataStore>().SetFromLocal(
            std::make_shared<PlayerRecord>(Shared::Entities::PlayerData::NewPlayerRecord()));
        // The result is dropped on purpose: the call is there to have the bot runner built before
        // the first battle, as nothing else here asks for it.
        Resolve<Battle::BattleBotRunner>();
    }
    // The scope is disposed and released before any member goes, so services can still reach the
    // loop, the clocks and the stub views while they shut down.
    ~World() {
        scope->Dispose();
        scope.reset();
    }
    // Services and callbacks hold references to members of this very object, which a copy would
    // not carry over.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    template <class T>
    T& Resolve() {
        return scope->Resolve<T>();
    }
    template <class M>
    Runtime::MessageBroker<M>& Broker() {
        return scope->Resolve<Runtime::MessageBroker<M>>();
    }
    // Reads the store on each call. It needs a record in the store, which the constructor sees to.
    PlayerRecord& Player() { return *Resolve<Services::PlayerData::PlayerDataStore>().PlayerData(); }

    // The clock moves before the frame runs, so everything called in that frame already sees the
    // new time.
    void Step(double seconds) {
        clock.Advance(seconds);
        loop.RunFrame(seconds);
    }

    // Destroyed in reverse: the scope first, while the loop and the clocks still stand.
    Runtime::LogCapture log;
    // Starts at a fixed moment instead of the machine's time, and must be declared ahead of
    // serverTime, whose callback reads it.
    Runtime::ManualClock clock{DateTime(2030, 1, 1).Ticks()};
    ServerTime serverTime;
    Runtime::FrameLoop loop;
    Runtime::Random random;

private:
    NoAlerts _alerts;
    NoTutorials _tutorials;
    NoResearchPopup _researchPopup;
    NoSafeView _safeView;
    // Built on the loop, so it has to be declared after it.
    mox::platform::net::HttpPoster _poster{loop};

public:
    // Declared after the stubs and the poster that the services refer to, so even plain member
    // destruction would release it before them.
    std::shared_ptr<Runtime::LifetimeScope> scope;

private:
    Runtime::Subscription _clockTick;
};

/// What the player sees of the lane: every living troop of either side, where it stands (its last
/// reported place, moved on along its walk), and what happened since the last look.
class Lane {
public:
    // Must be created before the battle is, or the first spawn messages are missed. The handlers
    // capture `this`, so a Lane may not be copied or moved while subscribed.
    explicit Lane(World& world)
        : _spawns(world.Broker<Battle::UnitSpawnMessage>().Subscribe(
              [this](const Battle::UnitSpawnMessage& spawn) { OnSpawn(*spawn); })),
          _frames(world.Broker<Battle::FrameDataMessage>().Subscribe(
              [this](const Battle::FrameDataMessage& frame) { OnFrame(*frame); })) {}

    /// Whether a living troop of `team` stands within `reach` of `position`.
    [[nodiscard]] bool AnyWithin(Team team, double position, double reach) const {
        return std::any_of(_troops.begin(), _troops.end(), [&](const auto& entry) {
            return entry.first.Side == team && entry.second.Placed &&
                   std::fabs(Where(entry.second) - position) <= reach;
        });
    }

    /// Both sides' troops front to back, and the hits, losses and base damage since the last call.
    std::string Describe() {
        std::string text;
        for (const Team team : {Team::Left, Team::Right}) {
            std::vector<std::pair<double, std::string>> line;
            for (const auto& [id, troop] : _troops)
                if (id.Side == team && troop.Placed) line.emplace_back(Where(troop), troop.Name);
            std::sort(line.begin(), line.end());
            text += team == Team::Left ? "     left " : "     right";
            for (const auto& [at, name] : line)
                text += fmt::format(" {}@{:.1f}", name, at);
            const auto& tally = _tally[team == Team::Left ? 0 : 1];
            text += fmt::format("\n       hits {} lost {} (to the general {}) base took {:.0f}\n", tally.Hits,
                                tally.Lost, tally.LostToGeneral, tally.BaseDamage);
        }
        _tally = {};
        return text;
    }

private:
    // Last known state of one troop. Position, Destination and Since are renewed together on every
    // event, so that Where can carry the troop forward from that moment.
    struct Troop {
        std::string Name;
        double Position = 0;
        double Destination = 0;
        double Speed = 0;
        // False until the troop's first event says where it came on.
        bool Placed = false;
        bool Walking = false;
        // The lane's time, in seconds, of the last event; the walk is reckoned from here.
        double Since = 0;
    };
    // Hits belong to the side that strikes, while losses and base damage belong to the side that
    // suffers them.
    struct Tally {
        int Hits = 0;
        int Lost = 0;
        int LostToGeneral = 0;
        double BaseDamage = 0;
    };
    // A unit is identified by side and id together, so equal ids on the two sides do not collide.
    // The defaulted comparison gives the map its order.
    struct Key {
        Team Side;
        std::int32_t Id;
        auto operator<=>(const Key&) const = default;
    };

    // A walking troop is taken to keep walking at its speed, no further than where it was going.
    [[nodiscard]] double Where(const Troop& troop) const {
        // A troop whose last event was not a movement stays exactly where it was reported.
        if (!troop.Walking) return troop.Position;
        // Example: position 10, destination 4, speed 2, reported 1 s ago. The step is 2 and the
        // way is -6, so copysign turns the step into -2 and the troop stands at 8. After 3 s or
        // more the step covers the whole way and the troop stays at 4.
        const double step = troop.Speed * (_now - troop.Since);
        const double way = troop.Destination - troop.Position;
        return std::fabs(way) <= step ? troop.Destination : troop.Position + std::copysign(step, way);
    }

    void OnSpawn(const Game::Battle::UnitSpawnData& spawn) {
        // Only troops enter the map. OnFrame relies on this: a damaged unit it cannot find there
        // is counted as the base.
        if (spawn.Setup.Data.UnitType != UnitType::Troop) return;
        // Without a visual address the name is made from the config id, such as troop12. Otherwise
        // the part after the last slash is kept, so a/b/tank becomes tank.
        std::string name =
            spawn.Setup.VisualAddress.value_or(fmt::format("troop{}", spawn.Setup.ConfigId.Id));
        if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
        // Assigning a whole new Troop resets Placed and Walking, so an entry left under the same
        // key cannot lend its old place to the newcomer.
        _troops[{spawn.Id.Team, spawn.Id.Id}] = {.Name = std::move(name),
                                                 .Speed = spawn.Setup.Data.MovementSpeed};
    }

    void OnFrame(const Shared::Simulation::Simulation::FrameData& frame) {
        // Every frame message counts as 0.1 s, the same length as the step in Fight. If one
        // changes, the other must follow, or the reckoned walks drift from the real ones.
        _now += 0.1;
        using Action = Shared::Simulation::Entities::UnitEvent::UnitAction;
        // Damage is read before the unit events, because a death event erases the troop. The other
        // way round, the blow that killed it would no longer find it and would be booked as base
        // damage.
        for (const auto& hit : frame.DamageEvents) {
            auto& tally = _tally[hit.UnitId.Team == Team::Left ? 0 : 1];
            if (!_troops.contains({hit.UnitId.Team, hit.UnitId.Id})) {
                tally.BaseDamage += hit.DamageReceived;
            } else if (hit.HealthNow <= 0 && hit.HealthNow + hit.DamageReceived > 0) {
                // Counted only on the blow that takes health from above zero to zero or below.
                // With health now -5 after 20 damage the troop had 15, so it counts; a further 10
                // damage leaves -15, and as it had -5 before, it does not count again.
                ++tally.Lost;
                if (hit.SourceUnitType == UnitType::General) ++tally.LostToGeneral;
            }
        }
        for (const auto& event : frame.UnitEvents) {
            // Counted before the lookup, so attacks by units that are not tracked as troops are
            // included.
            if (event.Action == Action::Attack) ++_tally[event.UnitId.Team == Team::Left ? 0 : 1].Hits;
            const auto found = _troops.find({event.UnitId.Team, event.UnitId.Id});
            if (found == _troops.end()) continue;
            if (event.Action == Action::Death) {
                // The iterator is dead after the erase, so the loop must go on to the next event
                // here.
                _troops.erase(found);
                continue;
            }
            auto& troop = found->second;
            // A death reports no place; every other event reports where the troop stands.
            troop.Position = event.Position;
            troop.Placed = true;
            // Any event other than a movement halts the reckoned walk until the next movement is
            // reported.
            troop.Walking = event.Action == Action::Movement;
            troop.Destination = event.Destination;
            troop.Since = _now;
        }
    }

    std::map<Key, Troop> _troops;
    // Index 0 is the left side and index 1 the right.
    std::array<Tally, 2> _tally{};
    double _now = 0;
    // The subscriptions are the last members: they start once the map and tallies exist and end
    // before those are destroyed, so no handler touches a dead map.
    Runtime::Subscription _spawns;
    Runtime::Subscription _frames;
};

// Won stays false both for a lost battle and for one cut off by the time limit. Seconds is
// simulated time, counted in steps of 0.1.
struct BattleEnd {
    bool Won = false;
    double Seconds = 0;
};

// Makes the player's decisions and keeps the running total of coins earned. It only refers to the
// World, which must outlive it.
class Autoplayer {
public:
    Autoplayer(World& world, const AutoplayOptions& options) : _world(world), _options(options) {}

    // Retries each level until it is won or the attempts run out, then moves to wherever the
    // player record points. An unwon level ends the campaign with Finished still false.
    CampaignResult Play() {
        CampaignResult result;
        const auto& levels = Database().Get<Game::Config::LevelConfigTable>();
        std::int32_t lastChapter = 0;
        for (const auto& row : levels.Rows())
            lastChapter = std::max(lastChapter, row.Chapter);
        // With 10 chapters and LastChapter 3, play ends when the player arrives in chapter 4. A
        // LastChapter beyond the table is cut to the highest chapter there.
        const auto stopAfter = std::min(lastChapter, _options.LastChapter);

        while (true) {
            auto& player = _world.Player();
            // A copy, since Finish moves the record on after a win while the rest of this round
            // still needs the level that was played.
            const LocationId location{player.Chapter, player.Level};
            if (location.Chapter > stopAfter) {
                result.Finished = true;
                break;
            }
            LevelResult level{.Location = location, .TotalLevel = player.TotalLevel};
            // Income is measured on _earned and not on the wallet, which also falls with every
            // summon and upgrade.
            const auto coinsBefore = _earned;
            while (!level.Won && level.Attempts < _options.MaxAttempts) {
                // Runs before every attempt, retries included, so a lost level is tried again with
                // whatever the waiting and the reward have brought.
                BetweenBattles();
                const auto end = PlayLevel(location);
                ++level.Attempts;
                level.Durations.push_back(end.Seconds);
                level.Outcomes.push_back(end.Won);
                level.Won = end.Won;
            }
            level.CoinsEarned = _earned - coinsBefore;
            level.CoinsAfter = Wallet().GetCount(CurrencyType::Coins);
            NoteStrength(level);
            // The last level of the last chapter leaves the position where it is.
            const bool lastLevel = location.Chapter == lastChapter &&
                                   location.Level == static_cast<std::int32_t>(CountLevels(location.Chapter));
            // Kept aside because `level` is moved into the result on the next line and may not be
            // read afterwards.
            const bool won = level.Won;
            result.Levels.push_back(std::move(level));
            if (!won) break;
            // Without this exit the loop would replay the final level for ever, as the position no
            // longer changes there.
            if (lastLevel) {
                result.Finished = true;
                break;
            }
        }
        // Finished is also true when play stopped at the chosen last chapter, so the arena does
        // not need the full campaign.
        if (_options.Arena && result.Finished) PlayArena(result);
        return result;
    }

private:
    const Game::Config::MemoryDatabase& Database() {
        return _world.Resolve<Services::GameConfigService>().Database();
    }
    Services::PlayerCurrencyService& Wallet() { return _world.Resolve<Services::PlayerCurrencyService>(); }

    // Gives 0 for a chapter that is not in the table, which is how Finish learns that there is no
    // next chapter.
    std::size_t CountLevels(std::int32_t chapter) {
        const auto rows = Database().Get<Game::Config::LevelConfigTable>().Rows();
        return static_cast<std::size_t>(
            std::count_if(rows.begin(), rows.end(), [&](const auto& row) { return row.Chapter == chapter; }));
    }

    // Looks at every troop owned, not just those in the deck. Upgrades of 1, 2 and 6 give a mean
    // of 3; with no troops the mean is 0 instead of a division by zero.
    void NoteStrength(LevelResult& level) {
        auto& player = _world.Player();
        level.ResearchLevel = player.ResearchLevel;
        double sum = 0;
        for (const auto& unit : *player.Units)
            if (unit.Type == UnitType::Troop) {
                sum += unit.Upgrade;
                ++level.Troops;
            }
        level.MeanTroopLevel = level.Troops > 0 ? sum / level.Troops : 0;
    }

    // ---- between battles ------------------------------------------------------------------------

    void BetweenBattles() {
        // Time passes on the menus: the energy refills and the safe fills.
        for (double waited = 0; waited < _options.SecondsBetweenBattles; waited += 10)
            _world.Step(10);
        // The wait above runs in whole steps of 10 s, so a setting of 25 passes 30 s.
        auto& safe = _world.Resolve<Services::IdleSafeService>();
        if (safe.GetCurrentAmount() > 0) {
            // Booked before the click, because collecting may change the amount the safe reports.
            _earned += safe.GetCurrentAmount();
            safe.OnIdleSafeClicked();
        }
        // The order counts: new troops must be owned before the deck is chosen, and the deck must
        // be set before Spend, which upgrades only troops that are in it.
        Summon();
        FillDeck();
        if (_options.Style == PlayStyle::Full) Spend();
    }

    // Buys regular summons while the wallet can pay, then special ones. The break covers the case
    // where the wallet check says yes but the service still refuses for lack of funds, which would
    // otherwise repeat without end.
    void Summon() {
        auto& summons = _world.Resolve<Services::SummonService>();
        while (Wallet().CanWithdraw(Services::SummonService::GetBaseRegularSummonCost()))
            if (summons.TrySummonRegular(Services::SummonService::GetBaseRegularSummonCost()).Result ==
                Services::SummonResult::NotEnoughCurrency)
                break;
        while (Wallet().CanWithdraw(Services::SummonService::GetBaseSpecialSummonCost()))
            if (summons.TrySummonSpecial(Services::SummonService::GetBaseSpecialSummonCost()).Result ==
                Services::SummonResult::NotEnoughCurrency)
                break;
    }

    // The deck holds the eight strongest troops: rarest first, then the most upgraded.
    void FillDeck() {
        auto& player = _world.Player();
        // Works on copies, so sorting does not disturb the order of units in the player record.
        std::vector<OwnedUnit> troops;
        for (const auto& unit : *player.Units)
            if (unit.Type == UnitType::Troop) troops.push_back(unit);
        // A troop without a row in the unit table ranks as rarity 0.
        const auto rarity = [&](const OwnedUnit& unit) {
            const auto* row = Database().Get<Game::Config::UnitConfigTable>().TryFindByTypeAndId(
                {UnitType::Troop, unit.Id});
            return row != nullptr ? static_cast<int>(row->Rarity) : 0;
        };
        // Pairs compare rarity first and upgrade second, highest first: rarity 2 at upgrade 1 goes
        // before rarity 1 at upgrade 9. Full ties keep the order of the player record, so the
        // choice is repeatable.
        std::stable_sort(troops.begin(), troops.end(), [&](const OwnedUnit& a, const OwnedUnit& b) {
            return std::pair(rarity(a), a.Upgrade) > std::pair(rarity(b), b.Upgrade);
        });
        auto& decks = _world.Resolve<Services::DeckService>();
        const auto address = player.DeckData->CurrentDeck;
        // With fewer than eight troops the remaining slots are left as they are.
        for (std::int32_t slot = 0; slot < 8; ++slot) {
            if (static_cast<std::size_t>(slot) < troops.size())
                decks.TryAddUnitToDeck(address, slot, troops[static_cast<std::size_t>(slot)]);
        }
    }

    // Research first when it is affordable (it opens more energy), then the cheapest upgrade,
    // again and again while the coins last.
    void Spend() {
        auto& research = _world.Resolve<Services::ResearchService>();
        auto& player = _world.Player();
        // Every pass looks at all costs afresh, since each purchase changes the level, the next
        // price and the coins. The loop is left only through the returns.
        while (true) {
            // A negative cost is taken below as no research on offer.
            const auto researchCost = research.GetUpgradeCost(player.ResearchLevel);
            OwnedUnit* cheapest = nullptr;
            std::int32_t cheapestCost = 0;
            for (auto& unit : *player.Units) {
                if (unit.Type != UnitType::Troop && unit.Type != UnitType::General &&
                    unit.Type != UnitType::Building)
                    continue;
                // Coins go only to troops that will fight; generals and buildings need no such
                // check.
                if (unit.Type == UnitType::Troop && !InDeck(unit.Id)) continue;
                const auto* next =
                    Database().Get<Game::Config::UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade(
                        {unit.Type, unit.Id, unit.Upgrade + 1});
                // No row for the next upgrade means that the unit has nothing further to buy.
                if (next == nullptr) continue;
                if (cheapest == nullptr || next->Cost < cheapestCost) {
                    // Points into the player record itself, because the upgrade at the end of the
                    // pass is written through it. On equal costs the first unit found is kept.
                    cheapest = &unit;
                    cheapestCost = next->Cost;
                }
            }
            // Research opens energy for every battle: worth saving for while it costs no more
            // than a few upgrades.
            const auto coins = Wallet().GetCount(CurrencyType::Coins);
            // Example: the cheapest upgrade costs 100, so research is preferred up to a cost of
            // 400. At 350 with 200 coins the method returns and saves, even though the upgrade is
            // affordable; at 500 the upgrade is bought instead. With nothing left to upgrade,
            // research is wanted at any price.
            if (researchCost >= 0 && (cheapest == nullptr || researchCost <= 4 * cheapestCost)) {
                if (researchCost > coins) return;
                research.Upgrade();
                continue;
            }
            if (cheapest == nullptr || cheapestCost > coins) return;
            // The coins are taken before the level is raised, so a refused withdrawal leaves the
            // unit unchanged.
            if (!Wallet().TryWithdraw(CurrencyOperation{CurrencyOperationContext::UpgradeTroop(cheapest->Id),
                                                        PlayerCurrency::Coins(cheapestCost)}))
                return;
            ++cheapest->Upgrade;
        }
    }

    // Searches the current deck only; a troop that sits in another deck does not count.
    bool InDeck(std::int32_t troopId) {
        auto& player = _world.Player();
        for (const auto& deck : *player.DeckData->Decks)
            if (deck.Address == player.DeckData->CurrentDeck)
                for (const auto& slot : *deck.Units)
                    if (slot.Type == UnitType::Troop && slot.Id == troopId) return true;
        return false;
    }

    // ---- one battle ---------------------------------------------------------------------------

    BattleEnd PlayLevel(LocationId location) {
        auto& player = _world.Player();
        // The campaign's energy: a player who runs dry waits for the refill.
        const auto* row = Database().Get<Game::Config::LevelConfigTable>().TryFindByChapterAndLevel(
            {location.Chapter, location.Level});
        // A level without a row costs nothing, so the wait below is skipped.
        const std::int64_t price = row != nullptr ? row->energyRequired : 0;
        // Only stepping the world lets the refill run. The loop counts on the refill being able to
        // reach the price.
        while (Wallet().GetCount(CurrencyType::Energy) < price)
            _world.Step(30);
        Wallet().TryWithdraw(CurrencyOperation{CurrencyOperationContext::StartBattle(player.TotalLevel),
                                               PlayerCurrency::Energy(price)});

        auto& runner = _world.Resolve<Battle::BattleSimulationRunner>();
        const auto command = runner.GetBotStartGameCommand(location);
        if (command == nullptr)
            throw std::runtime_error(fmt::format("no battle at {}-{}", location.Chapter, location.Level));
        const auto end = Fight(command, [&] {
            // The battle flow counts the attempt once the battle has begun.
            ++player.Stats->AttemptsToBeatCurrentCampaignLevel;
        });
        // A battle that ran into the time limit is settled as a loss. Fight has already closed the
        // game by now, so rewards and position change outside any battle.
        Finish(location, end.Won ? BattleOutcome::Win : BattleOutcome::Lose);
        return end;
    }

    // One battle from its start command to its outcome or the time limit; `started` runs once the
    // battle has begun.
    template <class Started>
    BattleEnd Fight(const std::shared_ptr<Shared::Simulation::Commands::StartGameCommand>& command,
                    Started started) {
        auto& runner = _world.Resolve<Battle::BattleSimulationRunner>();
        const auto location = command->LocationId;
        // Stays empty until the outcome message arrives, and so doubles as the sign that the
        // battle is still on.
        std::optional<Battle::LocationBattleOutcome> outcome;
        // Empty until the first frame comes in; Act and the trace both wait for it.
        Battle::FrameDataMessage lastFrame;
        std::int32_t baseLevel = command->Left->InitialBaseLevel;
        // All handlers are in place before CreateGame, so nothing sent during set-up is lost. They
        // refer to locals and end with this call, which keeps one battle's messages out of the
        // next.
        auto outcomes = _world.Broker<Battle::LocationBattleOutcome>().Subscribe(
            [&](const Battle::LocationBattleOutcome& message) { outcome = message; });
        // The furthest position reported by the left side since the last trace line. Death events
        // are skipped because they carry no place.
        double front = 0;
        auto frames =
            _world.Broker<Battle::FrameDataMessage>().Subscribe([&](const Battle::FrameDataMessage& frame) {
                lastFrame = frame;
                for (const auto& event : frame->UnitEvents)
                    if (event.UnitId.Team == Team::Left &&
                        event.Action != Shared::Simulation::Entities::UnitEvent::UnitAction::Death)
                        front = std::max(front, event.Position);
            });
        Lane lane(_world);
        auto upgrades =
            _world.Broker<Battle::BaseLevelUpgraded>().Subscribe([&](const Battle::BaseLevelUpgraded& up) {
                if (up.Team == Team::Left) baseLevel = up.Level;
            });

        // The game is created, set up and started in this order, and only then is the caller told
        // that the battle has begun.
        runner.CreateGame(command);
        runner.SetupGame();
        runner.StartGame();
        started();

        const auto& left = *command->Left;
        // One entry per unit slot: the battle second from which it may be spawned again. Zero
        // makes every slot ready at the start.
        std::vector<double> nextSpawn(left.Units.size(), 0.0);
        double seconds = 0;
        constexpr double Frame = 0.1;
        while (!outcome && seconds < _options.BattleTimeLimit) {
            // Orders are given before the step and rest on the previous frame, so the player
            // reacts one step late at the earliest. The Idle style gives no orders at all.
            if (lastFrame && _options.Style != PlayStyle::Idle)
                Act(runner, lane, left, *lastFrame, baseLevel, nextSpawn, seconds,
                    command->MapSettings.BaseOffset);
            _world.Step(Frame);
            seconds += Frame;
            // Prints about every 10 s. The added half step absorbs the rounding that builds up
            // from summing 0.1: at 9.9 the remainder is 9.95, at 10.0 it is 0.05 and passes, at
            // 10.1 it is 0.15. A sum of 9.9999 still passes.
            if (_options.Trace != nullptr && lastFrame && std::fmod(seconds + 0.05, 10.0) < 0.1) {
                *_options.Trace << fmt::format(
                    "  {:.0f}s front {:.1f}/{} energy {} base {:.0f}% / {:.0f}% alive {} / {}\n", seconds,
                    front, command->MapSettings.MapSize, lastFrame->LeftEnergy,
                    runner.GetBaseHealthPercentage(Team::Left), runner.GetBaseHealthPercentage(Team::Right),
                    runner.GetAllAliveUnitCount(Team::Left), runner.GetAllAliveUnitCount(Team::Right));
                front = 0;
                *_options.Trace << lane.Describe();
            }
        }
        // Written before ExitGame, while the runner still has the battle it is asked about.
        if (_options.Trace != nullptr)
            *_options.Trace << fmt::format(
                "{}-{} d{} {:.0f}s base {:.0f}% / {:.0f}% alive {} / {} level {}\n", location.Chapter,
                location.Level, command->LevelDifficulty, seconds, runner.GetBaseHealthPercentage(Team::Left),
                runner.GetBaseHealthPercentage(Team::Right), runner.GetAllAliveUnitCount(Team::Left),
                runner.GetAllAliveUnitCount(Team::Right), baseLevel);
        // Also reached when time ran out, so the runner is free for the next CreateGame either
        // way.
        runner.ExitGame();
        return {.Won = outcome && outcome->Outcome == BattleOutcome::Win, .Seconds = seconds};
    }

    // One battle against every arena opponent, with the army the campaign left.
    void PlayArena(CampaignResult& result) {
        auto& runner = _world.Resolve<Battle::BattleSimulationRunner>();
        for (const auto& opponent : Database().Get<Game::Config::FakePvpConfigTable>().Rows()) {
            // The menu time passes before arena battles too, so summoning, the deck and, in the
            // Full style, upgrades go on between opponents.
            BetweenBattles();
            const auto command = runner.GetBotStartGameCommand(opponent.Id, opponent.LocationId);
            if (command == nullptr)
                throw std::runtime_error(fmt::format("no arena battle against {}", opponent.Id));
            // Arena battles take no energy here and skip Finish, so they bring no reward and leave
            // the campaign position and attempt count alone.
            const auto end = Fight(command, [] {});
            result.Arena.push_back(
                {.OpponentId = opponent.Id,
                 .Tier = opponent.SingleProgress,
                 .Hard = opponent.OpponentType == Game::Configs::Player::OpponentType::Hard,
                 .Won = end.Won,
                 .Seconds = end.Seconds});
        }
    }

    // Decides one step of play: the general's ability if it is ready and useful, then at most one
    // of a base upgrade or a spawn.
    void Act(Battle::BattleSimulationRunner& runner, const Lane& lane,
             const Shared::Simulation::Commands::GamePlayerSetup& left,
             const Shared::Simulation::Simulation::FrameData& frame, std::int32_t baseLevel,
             std::vector<double>& nextSpawn, double now, double generalPosition) {
        double energy = frame.LeftEnergy;
        // What the player sees: living robots within the general's reach. (The runner's own check
        // also counts a fallen robot's slot until it is reused, which would keep the player
        // firing at wrecks and spending in a hurry for the rest of the battle.)
        const bool atGate = lane.AnyWithin(Team::Right, generalPosition, left.General.Data.AttackRange);
        // Firing does not end the turn; the energy may still be spent below.
        if (left.HasGeneral() && frame.LeftSpecial >= left.General.Data.AttackCooldown && atGate)
            runner.ActivateAbility(Team::Left);

        // A base level pays for itself over a battle: save for it unless robots are at the gate or
        // outnumber the troops on the lane.
        const auto next = static_cast<std::size_t>(baseLevel + 1);
        if (baseLevel + 1 <= left.MaxBaseLevel && next < left.Upgrades.size()) {
            if (energy >= left.Upgrades[next].CostEnergy) {
                runner.Upgrade(Team::Left);
                return;
            }
            // With 3 troops against 4 the player is pressed and goes on to spawn. With 4 against 4
            // and nobody at the gate it returns and keeps saving for the upgrade.
            const bool pressed =
                atGate || runner.GetAllAliveUnitCount(Team::Left) < runner.GetAllAliveUnitCount(Team::Right);
            if (!pressed) return;
        }
        // The dearest troop that is ready: waited for while the lane is quiet, and when robots are
        // at the gate the dearest one already paid for.
        const bool pressed = atGate;
        // The most energy the current base level can hold. A troop that costs more could never be
        // paid for, and choosing it would leave the player waiting for nothing. A level outside
        // the table gives 0.
        const auto cap = baseLevel >= 0 && static_cast<std::size_t>(baseLevel) < left.Upgrades.size()
                             ? left.Upgrades[static_cast<std::size_t>(baseLevel)].EnergyMaxCount
                             : 0;
        std::optional<std::size_t> pick;
        // Example: energy 30, cap 100, ready troops costing 20, 50 and 120. The 120 is over the
        // cap. On a quiet lane the 50 is picked and waited for; with robots at the gate the 50 is
        // passed over and the 20 goes out now.
        for (std::size_t i = 0; i < left.Units.size(); ++i) {
            const auto& data = left.Units[i].Data;
            if (now < nextSpawn[i] || data.EnergyCost > cap || (pressed && energy < data.EnergyCost))
                continue;
            // On equal costs the earlier slot is kept.
            if (!pick || data.EnergyCost > left.Units[*pick].Data.EnergyCost) pick = i;
        }
        if (!pick || energy < left.Units[*pick].Data.EnergyCost) return;
        runner.SpawnUnit(SpawnUnitCommand{static_cast<std::int32_t>(*pick), Team::Left});
        // The extra 0.1 is one step of margin: spawned at 12.0 with a cooldown of 3, the slot is
        // considered again from 15.1.
        nextSpawn[*pick] = now + left.Units[*pick].Data.SpawnCooldown + 0.1;
    }

    // What the battle flow does after a campaign battle: the rewards, the safe and the position.
    void Finish(LocationId location, BattleOutcome outcome) {
        auto& player = _world.Player();
        const auto* reward =
            Database().Get<Game::Config::LevelRewardConfigTable>().TryFindByChapterAndLevelAndOutcome(
                {location.Chapter, location.Level, outcome});
        // Given the level that was played, and called before the position below moves on.
        _world.Resolve<Services::IdleSafeService>().IncreaseIdleCoins(outcome, location);
        if (outcome == BattleOutcome::Win) {
            ++player.TotalLevel;
            // Example: chapter 2 has 10 levels. Winning 2-4 leads to 2-5; winning 2-10 leads to
            // 3-1 if chapter 3 has levels, and otherwise the position stays at 2-10. The total
            // level rises in every case.
            if (location.Level + 1 > static_cast<std::int32_t>(CountLevels(location.Chapter))) {
                if (CountLevels(location.Chapter + 1) > 0) {
                    ++player.Chapter;
                    player.Level = 1;
                }
            } else {
                ++player.Level;
            }
            // Cleared on a win only, so the count covers all tries at the level the player is
            // stuck on.
            player.Stats->AttemptsToBeatCurrentCampaignLevel = 0;
        }
        // Comes after the position has moved, so a missing reward row costs the player the reward
        // but not the progress.
        if (reward == nullptr) return;
        for (const auto& item : reward->Rewards) {
            // Only coins enter the running total; other currencies are simply deposited.
            if (item.Type == CurrencyType::Coins) _earned += item.Count;
            Wallet().TryDeposit(item, CurrencyOperationContext::SPOutcome(outcome));
        }
    }

    World& _world;
    AutoplayOptions _options;
    // Coins gained from the safe and from battle rewards since the start. Spending never lowers
    // it, so the difference of two readings is the income in between.
    std::int64_t _earned = 0;
};

} // namespace

// Reads the whole file in binary mode, so no byte is altered on the way, and throws if it cannot
// be opened.
std::shared_ptr<const Game::Config::MemoryDatabase> LoadConfiguration(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return std::make_shared<const Game::Config::MemoryDatabase>(bytes);
}

// Every call gets a World of its own, so no progress carries over between runs. The World is a
// local and thus outlives the Autoplayer that refers to it.
CampaignResult PlayCampaign(std::shared_ptr<const Game::Config::MemoryDatabase> database,
                            const AutoplayOptions& options) {
    World world(std::move(database), options.Seed);
    return Autoplayer(world, options).Play();
}

// Writes one row per level, then a summary per chapter, the final state and the arena battles.
std::string FormatTable(const CampaignResult& result) {
    std::string out =
        fmt::format("{:>5} {:>5} {:>8}  {:<28} {:>7} {:>7} {:>4} {:>5} {:>3}\n", "level", "total", "attempts",
                    "seconds (L lost, W won)", "earned", "coins", "res", "troop", "n");
    for (const auto& level : result.Levels) {
        std::string durations;
        // Lengths and outcomes are parallel lists, one entry per attempt: 44.6 s lost and 80.2 s
        // won read as 45L 80W.
        for (std::size_t i = 0; i < level.Durations.size(); ++i)
            durations +=
                fmt::format("{}{:.0f}{}", i ? " " : "", level.Durations[i], level.Outcomes[i] ? "W" : "L");
        out += fmt::format("{:>3}-{:<2} {:>5} {:>8}  {:<28} {:>7} {:>7} {:>4} {:>5.1f} {:>3}\n",
                           level.Location.Chapter, level.Location.Level, level.TotalLevel, level.Attempts,
                           durations, level.CoinsEarned, level.CoinsAfter, level.ResearchLevel,
                           level.MeanTroopLevel, level.Troops);
    }
    // Per chapter: levels, attempts, first attempts lost, the most attempts any level took, and the
    // spread of the battles' lengths.
    std::map<std::int32_t, std::vector<const LevelResult*>> chapters;
    // The map holds pointers into result.Levels, which stay valid because the result is not
    // changed here. Its keys put the chapters in rising order.
    for (const auto& level : result.Levels)
        chapters[level.Location.Chapter].push_back(&level);
    for (const auto& [chapter, levels] : chapters) {
        std::vector<double> seconds;
        std::int32_t attempts = 0;
        std::int32_t firstLost = 0;
        std::int32_t most = 0;
        for (const auto* level : levels) {
            attempts += level->Attempts;
            // Looks at the first outcome alone: a level with L then W adds 1 here and 2 to the
            // attempts.
            firstLost += level->Outcomes.empty() || !level->Outcomes.front() ? 1 : 0;
            most = std::max(most, level->Attempts);
            seconds.insert(seconds.end(), level->Durations.begin(), level->Durations.end());
        }
        // The shortest, longest and median lengths below are read by index and depend on this
        // order. For an even count the median is the upper of the two middle values: with 4
        // battles, the third.
        std::sort(seconds.begin(), seconds.end());
        // Both limits count as within, and lost battles are included. The same limits are written
        // out in the text below, so the two must be changed together.
        const auto within =
            std::count_if(seconds.begin(), seconds.end(), [](double s) { return s >= 40 && s <= 150; });
        out += fmt::format("chapter {}: {} levels, {} attempts, {} first attempts lost, at most {}; battles "
                           "{:.0f}-{:.0f} s, "
                           "median {:.0f} s, {} of {} within 40-150 s\n",
                           chapter, levels.size(), attempts, firstLost, most, seconds.front(), seconds.back(),
                           seconds[seconds.size() / 2], within, seconds.size());
    }
    // Stopped means that some level was not won within the allowed attempts.
    out += result.Finished ? "finished\n" : "stopped\n";
    for (const auto& battle : result.Arena)
        out += fmt::format("arena {:>3} tier {} {:<6} {:.0f}s {}\n", battle.OpponentId, battle.Tier,
                           battle.Hard ? "hard" : "normal", battle.Seconds, battle.Won ? "won" : "lost");
    return out;
}

} // namespace Game::Balance
