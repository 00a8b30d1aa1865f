#pragma once
// The battle HUD on the offscreen host, built from its template: the runner is a fake that records
// the commands, the troop bar hears its spawn messages from a broker of the test, and the battle
// camera is a real one over a wide level. The post-battle flow is left out: the outcome panels, the
// general's button, the pause popup and the unit-unlocked popup are built but not given it, so
// their hand-overs to it are not followed here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/hud/HudComponents.h"
#include "battle/presentation/hud/UnitUnlocked.h"
#include "battle/presentation/hud/WarfrayHud.h"
#include "engine/graphics/Camera.h"
#include "runtime/MessageBroker.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/windows/UiHost.h"

namespace Game::Battle::Hud::Testing {

using Configs::Player::BattleOutcome;
using Currency::PlayerCurrency;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::Team;

/// Records every command; answers pauses as the runner would for the battle type it is told.
class FakeRunner final : public IBattleCommandListener {
public:
    bool Arena = false;
    bool Paused = false;
    std::vector<bool> PauseRequests;
    std::vector<Team> Upgrades;
    std::vector<Team> Abilities;

    void SpawnUnit(SpawnUnitCommand) override {}
    void CreateGame(std::shared_ptr<const StartGameCommand>) override {}
    void StartGame() override {}
    [[nodiscard]] bool IsGameStarted() const override { return true; }
    void Upgrade(Team team) override { Upgrades.push_back(team); }
    bool ActivateAbility(Team team) override {
        Abilities.push_back(team);
        return true;
    }
    [[nodiscard]] std::int32_t GetAllAliveUnitCount(Team) const override { return 0; }
    [[nodiscard]] double GetBaseHealthPercentage(Team) const override { return 100; }
    [[nodiscard]] bool IsAnyTroopInGeneralsRange(Team, Team) const override { return false; }
    [[nodiscard]] bool IsPaused() const override { return Paused; }
    [[nodiscard]] mox::core::DateTime GetPreviousTickTime() const override { return {}; }
    PauseType PauseGame(bool pause, PauseReason) override {
        PauseRequests.push_back(pause);
        if (Arena) return PauseType::Pvp;
        if (pause == Paused) return PauseType::None;
        Paused = pause;
        return PauseType::Normal;
    }
    void ExitGame() override {}
    void SetupGame() override {}
};

inline Data::TroopStartData Troop(std::int32_t id, std::int32_t slot, std::int32_t cost,
                                  std::int32_t upgrade = 1) {
    return {.ConfigId = {.Id = id, .Type = UnitType::Troop, .Upgrade = upgrade},
            .Index = slot,
            .EnergyCost = cost};
}

inline UnitSpawnMessage Spawned(Team team, UnitType type, std::int32_t id, double cooldown = 2) {
    auto data = std::make_shared<UnitSpawnData>();
    data->Id = {.Team = team, .Id = 7};
    data->Setup.ConfigId = {.Id = id, .Type = type, .Upgrade = 1};
    data->Setup.Data.SpawnCooldown = cooldown;
    return data;
}

class HudTest : public UI::Testing::UiHostTest {
protected:
    /// Fills the HUD's own components with the test's collaborators, the framework's from the
    /// container.
    class Injector final : public Engine::IInjector {
    public:
        Injector(HudTest& test, Engine::IInjector& framework) : _test(test), _framework(framework) {}
        void Inject(Engine::Component& component) override {
            HudTest& t = _test;
            if (auto* shown = dynamic_cast<WarfrayHud*>(&component))
                shown->Construct(t.runner, *t.localization);
            else if (auto* item = dynamic_cast<TroopPurchaseItem*>(&component))
                item->Construct(t.purchases, *t.atlases, *t.localization);
            else if (auto* bar = dynamic_cast<TroopPurchaseWindow*>(&component))
                bar->Construct(t.spawns);
            else if (auto* upgrade = dynamic_cast<EnergyUpgradeButton*>(&component))
                upgrade->Construct(t.runner, *t.localization);
            else if (auto* panel = dynamic_cast<EnergyUpgradePanel*>(&component))
                panel->Construct(*t.localization);
            else if (auto* title = dynamic_cast<ArenaTitleView*>(&component))
                title->Construct(*t.atlases);
            else if (auto* input = dynamic_cast<WarfrayInputDetector*>(&component)) {
                if (t.camera) input->Construct(*t.camera);
            } else if (!dynamic_cast<GeneralSpecialButton*>(&component) &&
                       !dynamic_cast<OutcomeOption*>(&component) && !dynamic_cast<PauseScreen*>(&component) &&
                       !dynamic_cast<Battle::UnitUnlocked*>(&component))
                _framework.Inject(component);
        }

    private:
        HudTest& _test;
        Engine::IInjector& _framework;
    };

    void Register(Runtime::ContainerBuilder& builder) override {
        atlases = std::make_unique<UI::Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
    }

    /// Builds the HUD under a canvas, over a battle camera of a level 60 units wide, and shows it.
    void OpenHud() {
        RegisterHudComponents(registry);
        Engine::SceneObject& world = scene->CreateRoot("Warfray");
        world.AddComponent<Engine::Camera>();
        camera = &world.AddComponent<WarfrayCamera>();
        Step();
        camera->SetUp(60, -3, 9, 1.7f);
        hudInjector = std::make_unique<Injector>(*this, *injector);
        this->world().SetInjector(hudInjector.get());
        canvas = &MakeCanvas("UI", 10);
        auto load = loader->InstantiateAsync("Prefabs/Battle/WarfrayHud", scene, canvas);
        RunUntilDone(load);
        ASSERT_NE(load.Result().Get(), nullptr);
        hud = load.Result()->GetComponent<WarfrayHud>();
        ASSERT_NE(hud, nullptr);
        hud->Owner().SetActive(true);
        Step();
    }

    void TearDown() override {
        world().SetInjector(nullptr);
        UiHostTest::TearDown();
    }

    [[nodiscard]] Engine::SceneObject& Find(std::string_view path) const {
        Engine::SceneObject* found = hud->Owner().Find(path);
        if (!found) throw std::runtime_error("no " + std::string(path) + " in the HUD");
        return *found;
    }
    [[nodiscard]] bool Shown(std::string_view path) const { return Find(path).ActiveInHierarchy(); }
    [[nodiscard]] std::string Text(std::string_view path) const {
        return Find(path).GetComponent<Engine::Label>()->Text();
    }
    [[nodiscard]] TroopPurchaseItem& Slot(int number) const {
        return *Find("Content/TroopBar/Slot" + std::to_string(number)).GetComponent<TroopPurchaseItem>();
    }
    /// Taps the middle of an object through the real hit test.
    void TapOn(std::string_view path) {
        Engine::RectTransform* rect = Find(path).Rect();
        ASSERT_NE(rect, nullptr);
        Tap(ui().CenterOf(*rect));
    }
    void Picture(const std::string& name) {
        const std::string file = (std::filesystem::path(::testing::TempDir()) /
                                  (name + "-" + std::to_string(host->GetRenderer().OutputSize().x) + "x" +
                                   std::to_string(host->GetRenderer().OutputSize().y) + ".png"))
                                     .string();
        EXPECT_TRUE(host->Screenshot(file)) << file;
    }

    FakeRunner runner;
    Runtime::MessageBroker<TroopPurchase> purchases;
    Runtime::MessageBroker<UnitSpawnMessage> spawns;
    std::unique_ptr<UI::Atlas::SpriteAtlasRegistry> atlases;
    std::unique_ptr<Injector> hudInjector;
    WarfrayCamera* camera = nullptr;
    Engine::SceneObject* canvas = nullptr;
    WarfrayHud* hud = nullptr;
};

} // namespace Game::Battle::Hud::Testing
