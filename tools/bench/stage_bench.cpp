// A battle frame on the real battle stage: Clover Vale's scenery, both bases and 100 troops of the
// game's own rigs (50 a side) running and fighting, at 1280 x 640 offscreen. Timed: one 10 ms frame
// on the main thread up to the drawing (input, the unit view replaying the simulation's events,
// animation, particles, layout and building the draw list); submitting the list to the graphics
// card is left out. Reported: p50 and p99 in milliseconds, the draw calls and quads of the frame.
// The budget is 1 ms at the 99th percentile in at most 50 draw calls.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/presentation/StageTesting.h"
#include "engine/graphics/Renderer.h"

namespace {

namespace BT = Game::Battle::Testing;
using BT::Action;
using BT::Team;
using BT::UnitType;

class StageBattle final : public BT::StageTest {
public:
    static constexpr int PerSide = 50;

    void Open() {
        SetUp();
        OpenStage(24);
        Spawn(PlayerBase(1000));
        Spawn(EnemyBase(1000));
        const char* robots[] = {"enemy/clobber", "enemy/tinhead", "enemy/nipper"};
        BT::FrameData start;
        for (int i = 0; i < PerSide; ++i) {
            const int id = 2 + i;
            Spawn(Unit(Team::Left, id, UnitType::Troop, 1 + i % 3));
            Spawn(Unit(Team::Right, id, UnitType::Troop, 1 + i % 3, robots[i % 3], 100));
            start.UnitEvents.push_back(Event(Team::Left, id, Action::Spawned, LeftAt(i)));
            start.UnitEvents.push_back(Event(Team::Right, id, Action::Spawned, RightAt(i)));
        }
        start.UnitEvents.push_back(Event(Team::Left, 1, Action::Spawned, 3));
        start.UnitEvents.push_back(Event(Team::Right, 1, Action::Spawned, 21));
        Enqueue(start);
        for (int i = 0; i < 100; ++i)
            Frame(); // the rigs in place, the first layouts settled
    }
    void Close() { TearDown(); }
    void TestBody() override {}

    /// One frame; every half second the simulation's next events: a third of each side fights,
    /// the rest walk on, and a few take damage.
    void Frame() {
        if (_frame++ % 50 == 0) {
            BT::FrameData events;
            const int turn = _frame / 50;
            for (int i = 0; i < PerSide; ++i) {
                const int id = 2 + i;
                if ((i + turn) % 3 == 0) {
                    events.UnitEvents.push_back(Event(Team::Left, id, Action::Attack, LeftAt(i), 1));
                    events.UnitEvents.push_back(Event(Team::Right, id, Action::Attack, RightAt(i), 1));
                } else {
                    const double step = turn % 2 == 0 ? 0.5 : -0.5;
                    events.UnitEvents.push_back(
                        Event(Team::Left, id, Action::Movement, LeftAt(i), LeftAt(i) + step));
                    events.UnitEvents.push_back(
                        Event(Team::Right, id, Action::Movement, RightAt(i), RightAt(i) - step));
                }
                if (i % 10 == turn % 10) {
                    events.DamageEvents.push_back(Damage(Team::Left, id, 1, 99));
                    events.DamageEvents.push_back(Damage(Team::Right, id, 1, 99));
                }
            }
            Enqueue(std::move(events));
        }
        host->RunFrame(0.01f, false);
        if (host->GetRenderer().NeedsDraw(world())) host->GetRenderer().Build(world());
    }

    [[nodiscard]] std::size_t DrawCalls() { return host->GetRenderer().LastDrawCalls(); }
    [[nodiscard]] std::size_t Quads() { return host->GetRenderer().LastList().QuadCount(); }

private:
    static double LeftAt(int i) { return 5 + 0.12 * i; }
    static double RightAt(int i) { return 19 - 0.12 * i; }

    int _frame = 0;
};

void BM_StageBattleFrame(benchmark::State& state) {
    StageBattle battle;
    battle.Open();
    std::vector<double> samples;
    samples.reserve(100000);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        battle.Frame();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["draw_calls"] = static_cast<double>(battle.DrawCalls());
    state.counters["quads"] = static_cast<double>(battle.Quads());
    battle.Close();
}
BENCHMARK(BM_StageBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
