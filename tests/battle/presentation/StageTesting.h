/*
 * Gives battle view tests a running stage that they drive by hand. The container is filled first,
 * then OpenStage instantiates the Warfray prefab and loads a level into it, and from there a test
 * spawns units, queues frames of events and damage, and steps the host to see them replayed. The
 * static builders make those messages, so a test states just the values it cares about. Helpers
 * that reach the unit view go through the `stage` pointer, so OpenStage has to run before them.
 */
#pragma once
// The battle stage on the offscreen host, built from its real template with the real unit rigs,
// its collaborators from the container: the unit-visual cache, a broker for pauses, an audio
// handler whose requests are recorded, a player record at chapter 1 level 3 and random numbers the
// test scripts. Frames are 10 ms of game time.
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/BattleUnitView.h"
#include "battle/presentation/Warfray.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "config/ConfigTables.h"
#include "services/ServicesTesting.h"
#include "services/audio/AudioHandler.h"
#include "ui/framework/windows/UiHost.h"

namespace Game::Battle::Testing {

using Services::Audio::OnSoundConfigPlay;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Commands::UnitVisualType;
using Shared::Simulation::Entities::Team;
using Shared::Simulation::Entities::UnitEvent;
using Action = UnitEvent::UnitAction;
using FrameData = Shared::Simulation::Simulation::FrameData;

class StageTest : public UI::Testing::UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        RegisterBattleComponents(registry);
        // The record has to exist before PlayerData() is dereferenced on the next lines. Chapter 1
        // level 3 is also the location OpenStage asks for.
        store.CreateEmpty();
        store.PlayerData()->Chapter = 1;
        store.PlayerData()->Level = 3;
        builder.RegisterInstance(world());
        builder.Register<WarfrayAddressableHolder>();
        builder.RegisterMessageBroker<GamePaused>();
        builder.RegisterInstance(store);
        builder.RegisterInstance(audio);
        builder.RegisterInstance(random).As<Runtime::IRandom>();
    }

    /// The stage from its template, with a level of `width` units shown.
    Warfray& OpenStage(double width = 24) {
        // The prefab is finished before its component is read, and the level is loaded into that
        // component. A second call makes another instance and moves `stage` to it, so references
        // taken from the earlier view do not belong to the new one.
        auto made = loader->InstantiateAsync("Prefabs/Battle/Warfray", scene);
        RunUntilDone(made);
        stage = made.Result()->GetComponent<Warfray>();
        Shared::Simulation::Commands::StartGameCommand command;
        command.LocationId = {1, 3};
        command.MapSettings.MapSize = width;
        command.MapSettings.BaseOffset = 3;
        auto level = stage->LoadLevel(command);
        RunUntilDone(level);
        level.Result();
        return *stage;
    }

    BattleUnitView& View() { return *stage->UnitView; }
    WarfrayAddressableHolder& Visuals() { return scope->Resolve<WarfrayAddressableHolder>(); }

    // The side follows from the team: Left gives a Player visual with upgrade visuals, Right a Bot
    // visual without them. An empty `address` leaves VisualAddress unset. The data comes back
    // mutable, so a test can still change a field, such as the attack length, before handing it to
    // Spawn.
    static std::shared_ptr<UnitSpawnData> Unit(Team team, std::int32_t id, UnitType type, std::int32_t config,
                                               std::string address = {}, double health = 100) {
        auto data = std::make_shared<UnitSpawnData>();
        data->Id = {.Team = team, .Id = id};
        data->VisualSetup = {.Type = team == Team::Right ? UnitVisualType::Bot : UnitVisualType::Player,
                             .TypeId = 1,
                             .LowestSpawnY = -3.5,
                             .HighestSpawnY = -3.0,
                             .UpgradeVisuals = team == Team::Left};
        data->Setup.Data.UnitType = type;
        data->Setup.Data.MaxHealth = health;
        // Troops alone get a speed; buildings and generals stand still. Expected walking distances
        // rest on this value: half a second of walking is 0.75 units.
        data->Setup.Data.MovementSpeed = type == UnitType::Troop ? 1.5 : 0;
        data->Setup.Data.AttackAnimLength = 0.4;
        data->Setup.Data.Upgrade = 3;
        data->Setup.ConfigId = {.Id = config, .Type = type, .Upgrade = 3};
        if (!address.empty()) data->Setup.VisualAddress = address;
        return data;
    }
    // Both bases have number 1 and differ by team, so tests number their other units from 2.
    static UnitSpawnMessage PlayerBase(double health = 1000) {
        return Unit(Team::Left, 1, UnitType::Building, 1, "player_tower_1", health);
    }
    static UnitSpawnMessage EnemyBase(double health = 1000) {
        return Unit(Team::Right, 1, UnitType::Building, 1, "enemy/fort", health);
    }

    /// Shows the unit and waits until its rig is in place.
    BattleUnitView::BattleUnit& Spawn(const UnitSpawnMessage& data) {
        auto spawn = View().SpawnUnit(data);
        RunUntilDone(spawn);
        spawn.Result();
        BattleUnitView::BattleUnit* unit = View().GetUnit(data->Id);
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    static UnitEvent Event(Team team, std::int32_t id, Action action, double position = 0,
                           double destination = 0) {
        return {.UnitId = {.Team = team, .Id = id},
                .Action = action,
                .Position = position,
                .Destination = destination};
    }
    // `healthNow` is the health left after the hit, in points and not as a fraction. It is
    // independent of `damage`, so a test may pass a pair that does not add up.
    static Shared::Simulation::Entities::DamageEvent
    Damage(Team team, std::int32_t id, double damage, double healthNow, UnitType source = UnitType::Troop) {
        return {.UnitId = {.Team = team, .Id = id},
                .DamageReceived = damage,
                .HealthNow = healthNow,
                .SourceUnitType = source};
    }
    // Queues the frame without replaying it; the view takes it up on a later Step, and not while
    // it is paused.
    void Enqueue(FrameData frame) {
        View().EnqueueFrameData(std::make_shared<const FrameData>(std::move(frame)));
    }

    Services::Testing::SilentLoads silent;
    Services::PlayerData::PlayerDataStore store{silent, silent};
    Services::GameConfigService config{
        Services::Testing::Tables()
            .Set<Game::Config::SoundConfigTable>(
                {{.SoundType = "TroopDie", .Path = "Audio/troop_die", .Volume = 0.6f}})
            .Build()};
    Services::Testing::Recorded<OnSoundConfigPlay> plays;
    Services::Testing::Recorded<Services::Audio::OnUISoundStop> stops;
    Services::Testing::Recorded<Services::Audio::OnStopThemeSound> themeStops;
    Services::Testing::Recorded<Services::Audio::OnStopAllSounds> allStops;
    // Built from the brokers, config and store above. Members are constructed in the order they
    // are declared, so this has to stay below them.
    Services::Audio::AudioHandler audio{plays.Broker,    stops.Broker, themeStops.Broker,
                                        allStops.Broker, config,       store};
    Services::Testing::ScriptedRandom random;
    // Null until OpenStage has run, and replaced by each further call.
    Warfray* stage = nullptr;
};

} // namespace Game::Battle::Testing
