// How long one battle tick takes with a given number of troops a side, and how many allocations it
// makes: a tick should allocate its frame and the frame's two event lists and nothing else.
#include "battle/simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
} // namespace

// Every allocation of the program is counted, so the simulation's are seen wherever they come from.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Shared::Simulation::Simulation;
using Shared::Simulation::Ticks;
using namespace Shared::Simulation::Entities;
using Shared::Entities::Game::UnitType;

// Troops that walk at different speeds, fight at different ranges and splash, but hardly hurt
// each other, so the battle stays as crowded as it started for as long as the benchmark runs.
UnitData Troop(int variant) {
    return {.UnitType = UnitType::Troop,
            .MovementSpeed = 1.0 + 0.25 * (variant % 5),
            .Damage = 1,
            .AttackRange = 0.5 + 0.5 * (variant % 3),
            .AoeRadius = variant % 4 == 0 ? 1.5 : 0,
            .AttackCooldown = 0.3 + 0.1 * (variant % 3),
            .AttackAnimLength = 0.1,
            .MaxHealth = 1e12,
            .SpawnIdleTime = 0.1 * (variant % 7),
            .KickBackDistance = 1.5,
            .TargetSelf = Targeting::Ground | Targeting::Troops,
            .TargetAttack = Targeting::Ground | Targeting::Troops | Targeting::Building};
}

Simulation::GameData Battle() {
    Simulation::GameData data;
    data.Map = {.MapSize = 40, .BaseOffset = 4, .TroopOffset = 7};
    const UnitData base{.UnitType = UnitType::Building,
                        .MaxHealth = 1e15,
                        .TargetSelf = Targeting::Ground | Targeting::Building};
    const UnitData general{.UnitType = UnitType::General,
                           .Damage = 1,
                           .AttackRange = 6,
                           .AttackCooldown = 2,
                           .AttackAnimLength = 0.2,
                           .Ability = SpecialAbility::Gunner};
    for (auto* side : {&data.Left, &data.Right}) {
        side->Base = base;
        side->General = general;
        for (int variant = 0; variant < 12; ++variant)
            side->Units.push_back(Troop(variant));
        side->Upgrades = {{0, 0, 5, 100}};
    }
    return data;
}

void Tick(benchmark::State& state) {
    const auto perSide = static_cast<int>(state.range(0));
    Ticks now{0};
    Simulation simulation(Battle(), [&now] { return now; });
    simulation.SpawnBases();
    simulation.SpawnGeneral(Team::Left);
    simulation.SpawnGeneral(Team::Right);
    const Ticks span{1'000'000};
    for (int i = 0; i < perSide; ++i) {
        simulation.DebugSpawnUnit(i % 12, Team::Left);
        simulation.DebugSpawnUnit((i + 5) % 12, Team::Right);
        simulation.Tick(span);
    }
    // Let the two lines meet, so that walking, attacks and splash all take part.
    for (int i = 0; i < 200; ++i)
        simulation.Tick(span);

    const Simulation::UnitSpawnSetup generalSetup{.Data = simulation.GetSetups(Team::Left).Data->General};
    long long ticks = 0;
    long long events = 0;
    const long long allocationsBefore = allocations.load();
    for (auto _ : state) {
        // The general fires whenever it is charged, as a player would.
        simulation.ActivateAbility(Team::Left, generalSetup);
        const auto frame = simulation.Tick(span);
        events += static_cast<long long>(frame->UnitEvents.size() + frame->DamageEvents.size());
        benchmark::DoNotOptimize(frame.get());
        ++ticks;
    }
    const long long made = allocations.load() - allocationsBefore;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(ticks));
    state.counters["events_per_tick"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(ticks));
    state.counters["alive_left"] = simulation.GetAllAliveUnitCount(Team::Left);
}

BENCHMARK(Tick)
    ->Name("Simulation/Tick/troops_a_side")
    ->Arg(5)
    ->Arg(20)
    ->Arg(80)
    ->Arg(320)
    ->Unit(benchmark::kMicrosecond);

} // namespace
