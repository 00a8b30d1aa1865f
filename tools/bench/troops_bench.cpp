// The army screen's rebuild with every unit owned: the general, eight troops in the deck and the
// other four listed, as the troops handler makes it after nearly every tap. Timed: the handler's
// rebuild (every card taken off and set up again, from the window's spare cards) and the next
// frame's layout and draw list. The budget is one 10 ms frame.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/ConfigTables.h"
#include "services/units/UnitService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/troops/TroopsRig.h"
#include "ui/screens/troops/TroopsWindow.h"

namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
namespace UI = Game::UI;
using UnitType = Shared::Entities::Game::UnitType;

ST::Tables Army() {
    std::vector<Game::Configs::Player::UnitConfig> units;
    std::vector<Game::Configs::Player::UnitUpgradeConfig> levels;
    for (int id = 1; id <= 12; ++id)
        units.push_back(
            {.Type = UnitType::Troop, .Id = id, .EnergyCost = 10 + id, .Title = "Balloon Bomber"});
    units.push_back({.Type = UnitType::General, .Id = 1, .Title = "General Bramble"});
    for (const auto& unit : units)
        for (int level = 1; level <= 15; ++level)
            levels.push_back({.Type = unit.Type, .Id = unit.Id, .Upgrade = level, .Cost = 40 * level});
    ST::Tables tables;
    tables.Set<Game::Config::UnitConfigTable>(units);
    tables.Set<Game::Config::UnitUpgradeConfigTable>(levels);
    return tables;
}

/// The screen over real services, in the same rig as its tests; driven here outside a test run.
class TroopsRig final : public UI::Testing::UiHostTest {
public:
    void Open() {
        SetUp();
        auto& record = rig->home.Player();
        record.Units = std::vector{ST::General(1)};
        for (int id = 1; id <= 12; ++id)
            record.Units->push_back(ST::Troop(id, 5));
        auto& deck = record.DeckData->Decks->front();
        deck.Units = std::vector<ST::Records::UnitData>(8);
        for (int id = 1; id <= 8; ++id)
            (*deck.Units)[static_cast<std::size_t>(id - 1)] = ST::Troop(id, 5);
        deck.General = ST::General(1);
        record.Currencies->Coins = 987'654'321;
        auto load = loader->InstantiateAsync("Prefabs/Main/Troops", scene, rig->main);
        RunUntilDone(load);
        window = load.Result()->GetComponent<UI::Windows::Troops::TroopsWindow>();
        rig->root->AssignTroops(window);
        rig->handler->Initialize();
        load.Result()->SetActive(true);
        RunUntil([this] { return window->CurrentDeckTroops()[7] != nullptr; });
        Step(5);
    }
    void Close() {
        rig.reset();
        TearDown();
    }
    void TestBody() override {}

    void Register(Runtime::ContainerBuilder& builder) override {
        UI::RegisterPresentationComponents(registry);
        rig = std::make_unique<UI::Testing::TroopsRig>(*loop, *loader, *templates, *scene, Army(), builder);
    }

    /// One rebuild; then the frame that lays it out and draws it. Answers the rebuild's share.
    double Rebuild() {
        const auto start = std::chrono::steady_clock::now();
        rig->handler->RedrawTroops();
        const auto built = std::chrono::steady_clock::now();
        host->RunFrame(0.01f, true);
        return std::chrono::duration<double, std::milli>(built - start).count();
    }

    std::unique_ptr<UI::Testing::TroopsRig> rig;
    UI::Windows::Troops::TroopsWindow* window = nullptr;
};

void TroopsRebuild(benchmark::State& state) {
    TroopsRig rig;
    rig.Open();
    std::vector<double> frames;
    std::vector<double> rebuilds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rebuilds.push_back(rig.Rebuild());
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const auto at = [](std::vector<double>& samples, double q) {
        std::sort(samples.begin(), samples.end());
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    state.counters["p50_ms"] = at(frames, 0.5);
    state.counters["p99_ms"] = at(frames, 0.99);
    state.counters["rebuild_p50_ms"] = at(rebuilds, 0.5);
    state.counters["cards"] = static_cast<double>(rig.window->AvailableTroops().size() + 9);
    rig.Close();
}
BENCHMARK(TroopsRebuild)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
