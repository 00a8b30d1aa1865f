// The engine's frame: 100 animated rigs, 2,000 live particles and the demo's HUD, offscreen.
// Timed: update, animation, late update, layout and building the draw list (what the processor
// does; the graphics card's part is left out). Reported per frame: p50 and p99 in milliseconds,
// draw calls and quads. The budget is 1 ms at the 99th percentile in at most 50 draw calls.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/Animation.h"
#include "engine/app/EngineHost.h"
#include "engine/assets/Templates.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UiSystem.h"

namespace {

// Member order matters: Templates is given the assets of Host and the Registry, so it is declared
// last and destroyed before both.
struct BattleFrame {
    Engine::EngineHost Host{[] {
        Engine::HostOptions options;
        options.Offscreen = true;
        return options;
    }()};
    Engine::ComponentRegistry Registry;
    std::unique_ptr<Engine::TemplateLibrary> Templates;

    explicit BattleFrame(bool animated) {
        // The registry is filled before the scene is loaded through the library that uses it.
        Engine::ComponentRegistry::RegisterEngine(Registry);
        Templates = std::make_unique<Engine::TemplateLibrary>(Host.GetAssets(), Registry);
        Engine::Scene& scene = Templates->LoadScene("EngineTest/Scenes/Demo", Host.GetWorld());
        if (!animated) {
            // A still screen: nothing moves, so nothing may be drawn or allocated.
            for (std::size_t i = 0; i < scene.RootCount(); ++i)
                if (scene.Root(i).Name() == "Lane" || scene.Root(i).Name() == "Studio")
                    scene.Root(i).SetActive(false);
            // Leaves before the rigs, the emitters and the 200 warm-up steps; BM_EngineStillFrame
            // runs its own short warm-up instead.
            return;
        }
        Engine::SceneObject& lane = *scene.Find("Lane");
        for (int i = 0; i < 100; ++i) {
            Engine::SceneObject& rig = Templates->Instantiate("EngineTest/Prefabs/Trooper", scene, &lane);
            // Two rows of 50: rig 73 lands in column 23 of row 1, at x = 40 + 23 * 21 = 523 and y
            // = 212.
            const int column = i % 50;
            const int row = i / 50;
            rig.SetLocalPosition(
                {40.0f + static_cast<float>(column) * 21, 200.0f + static_cast<float>(row) * 12});
            // Seven depths from 10 to 10.6, repeating along the row, so neighbours differ in
            // depth.
            rig.SetLocalDepth(10 + static_cast<float>(i % 7) * 0.1f);
            // Every third rig attacks, 34 of the 100, and the other 66 run.
            rig.GetComponent<Engine::Animator>()->SetTrigger(i % 3 == 0 ? "attack" : "run");
        }
        for (int i = 0; i < 10; ++i) {
            Engine::SceneObject& emitter = lane.CreateChild("Sparks");
            emitter.SetLocalPosition({100.0f + static_cast<float>(i) * 100, 260});
            auto& sparks = emitter.AddComponent<Engine::ParticleSystem>();
            sparks.Sprite = Host.GetAssets().FindSprite("demo/spark");
            // Ten emitters of 200 make up the 2,000 particles. A rate of 250 with a lifetime of 1
            // would sustain 250, above this cap, so each emitter stays full.
            sparks.MaxParticles = 200;
            sparks.Rate = 250;
            sparks.LifetimeMin = sparks.LifetimeMax = 1.0f;
            // Fixed seeds, 1 to 10, differ between emitters but stay the same from run to run.
            sparks.Seed = static_cast<std::uint32_t>(i + 1);
        }
        // At 1/60 s a step this is about 3.3 s, more than three particle lifetimes.
        for (int i = 0; i < 200; ++i)
            Step(); // fill the systems and settle the first layouts
    }

    void Step() {
        Engine::World& world = Host.GetWorld();
        // The step is constant whatever the real time taken, so a slow machine animates the same
        // frames as a fast one.
        world.BeginFrame(1.0f / 60);
        world.RunStarts();
        world.RunUpdate();
        world.RunAnimation();
        world.RunLateUpdate();
        // Layout comes after the updates and animation, so the draw list is built from what they
        // changed in this frame.
        world.Extension<Engine::UiSystem>().UpdateLayout();
        // The list is rebuilt only on demand, which is what lets a still frame cost less.
        if (Host.GetRenderer().NeedsDraw(world)) Host.GetRenderer().Build(world);
        world.EndOfFrame();
    }
};

// Sorts the caller's samples in place, so their order in time is lost. There must be at least one
// sample, since the index is taken from size() - 1.
void Report(benchmark::State& state, std::vector<double>& samples, BattleFrame& frame) {
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        // The index is rounded down, with no interpolation: of 2,000 samples, 0.99 picks index
        // 1979 and 0.50 picks index 999.
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["draw_calls"] = static_cast<double>(frame.Host.GetRenderer().LastDrawCalls());
    state.counters["quads"] = static_cast<double>(frame.Host.GetRenderer().LastList().QuadCount());
}

void BM_EngineBattleFrame(benchmark::State& state) {
    BattleFrame frame(true);
    std::vector<double> samples;
    // Far more than the 2,000 iterations need, so the vector never reallocates during the run.
    samples.reserve(100000);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        frame.Step();
        // The clock is read before push_back runs, so storing the sample is not part of it.
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    Report(state, samples, frame);
    state.counters["particles"] = 0;
    std::size_t particles = 0;
    std::vector<Engine::ParticleSystem*> systems;
    // Gathers the systems under Lane, where the constructor put its emitters, and sums their
    // particles as they stand after the last frame.
    frame.Host.GetWorld().SceneAt(0).Find("Lane")->GetComponentsInChildren(systems);
    for (auto* system : systems)
        particles += system->Count();
    state.counters["particles"] = static_cast<double>(particles);
}
// The fixed iteration count gives the percentiles the same number of samples each run.
BENCHMARK(BM_EngineBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_EngineStillFrame(benchmark::State& state) {
    BattleFrame frame(false);
    for (int i = 0; i < 10; ++i)
        frame.Step();
    // Read after ten settling steps, so changes from loading and first layout do not count as
    // redraws.
    const std::uint64_t version = frame.Host.GetWorld().VisualVersion();
    std::vector<double> samples;
    samples.reserve(100000);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        frame.Step();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    Report(state, samples, frame);
    // A flag, not a count: 1 if the version at the end differs from the one read before the loop.
    state.counters["redrawn"] = frame.Host.GetWorld().VisualVersion() != version ? 1 : 0;
}
BENCHMARK(BM_EngineStillFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
