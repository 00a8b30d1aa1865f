#pragma once
/// The main menu's shell as the main scene holds it, on the offscreen host: a canvas with the
/// window registry, the sections (with a plain stand-in for the home screen, which has tests of its
/// own), the top bar, the tab bar, the fly-in layer and the toasts, all from the built templates,
/// over a brand-new player's wallet and the services the shell reads.
#include <memory>
#include <string>

#include "runtime/Random.h"
#include "services/ServicesTesting.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/summon/SummonService.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/AchievementRoadHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Testing {

namespace ST = Game::Services::Testing;
namespace S = Game::Services;
using Currency::CurrencyType;
using S::Messages::SectionType;
using S::Messages::ShopGroupItem;
using S::Messages::ToggleSection;

class MenuShellTest : public UiHostTest {
protected:
    /// The main scene's menu part; the home screen is a stand-in with a label.
    static constexpr const char* MainText = R"(
name: Main
rect: {stretch: true}
components:
  - Canvas: {order: 10}
  - UiRoot: {hud: Menu/Hud, section: Menu/Section, footer: Menu/Footer, uiAnimation: UIAnimation, alert: Alert}
children:
  - name: Menu
    rect: {stretch: true}
    components: [{Canvas: {order: 9, overrideSorting: true}}]
    children:
      - template: Prefabs/Main/Section
        name: Section
      - template: Prefabs/Main/Hud
        name: Hud
      - template: Prefabs/Main/Footer
        name: Footer
  - template: Prefabs/Main/UIAnimation
    name: UIAnimation
  - template: Prefabs/Main/Alert
    name: Alert
)";
    static constexpr const char* HomeStandIn = R"(
name: Home
rect: {stretch: true}
components: [{Image: {sprite: kit/white, color: "#74C34E"}}]
)";

    /// The base screen has tests of its own.
    static constexpr const char* BaseStandIn = R"(
name: Base
rect: {stretch: true}
components: [{Image: {sprite: kit/white, color: "#8ED15E"}}]
)";
    /// The shop has tests of its own.
    static constexpr const char* ShopStandIn = R"(
name: Shop
active: false
rect: {stretch: true}
components: [{Image: {sprite: menu/page_shop}}]
)";
    /// The army screen has tests of its own.
    static constexpr const char* TroopsStandIn = R"(
name: Troops
active: false
rect: {stretch: true}
components: [{Image: {sprite: menu/page_troops}}]
)";
    /// The tab bar asks the achievement road whether a claim waits; no claim opens a window here.
    class NoPopups final : public S::IPopupCommandListener {
    public:
        void OpenPopup(Engine::Ref<Engine::Component> /*window*/) override {}
        void ClosePopup(Engine::Ref<Engine::Component> /*window*/) override {}
    };

    void SetUp() override {
        UiHostTest::SetUp();
        Load();
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        store.CreateEmpty();
        Player().Chapter = 1;
        Player().Level = 1;
        Player().Identity->Name = "Captain Wren";
        poster = std::make_unique<mox::platform::net::HttpPoster>(*loop);
        telemetry = std::make_unique<S::Telemetry::Telemetry>(
            store, clock.Clock, *poster,
            S::Telemetry::TelemetrySettings{.Url = "http://127.0.0.1:9/proc/", .Version = "test"}, *loop,
            pauses, toggles, sceneLoads);
        config = std::make_unique<S::GameConfigService>(ST::Tables().Build());
        summons = std::make_unique<S::SummonService>(store, *config, wallet, *telemetry, random);
        bubbles =
            std::make_unique<S::NotificationBubbleService>(store, *config, wallet, bubbleChanges.Broker);
        tweens = std::make_unique<Windows::CurrencyTweens>(changes.Broker, wallet, *loop);
        tweens->Initialize();
        road = std::make_unique<Handlers::AchievementRoadHandler>(roadRoot, store, wallet, *config, claims,
                                                                  noPopups, *telemetry);
        builder.RegisterInstance(*road);
        builder.RegisterInstance(claims)
            .As<Runtime::ISubscriber<Windows::AchievementRoad::AchievementClaimed>>();
        builder.RegisterInstance(store);
        builder.RegisterInstance(wallet);
        builder.RegisterInstance(*summons);
        builder.RegisterInstance(*bubbles);
        builder.RegisterInstance(*tweens);
        builder.RegisterInstance(changes.Broker).As<Runtime::ISubscriber<S::CurrencyChanged>>();
        builder.RegisterInstance(bubbleChanges.Broker)
            .As<Runtime::ISubscriber<S::NotificationBubbleStatusChange>>();
        builder.RegisterInstance(outcomes).As<Runtime::ISubscriber<Battle::LocationBattleOutcome>>();
        builder.RegisterInstance(toggles).As<Runtime::IAsyncPublisher<ToggleSection>>();
    }
    void TearDown() override {
        for (const std::string& failure : Runtime::UnobservedFailures::Texts())
            ADD_FAILURE() << "unobserved: " << failure;
        UiHostTest::TearDown();
    }
    /// Builds the shell over the home stand-in.
    void Load() {
        RegisterPresentationComponents(registry);
        templates->AddDocument("Prefabs/Main/Home", HomeStandIn);
        templates->AddDocument("Prefabs/Main/Base", BaseStandIn);
        templates->AddDocument("Prefabs/Main/Shop", ShopStandIn);
        templates->AddDocument("Prefabs/Main/Troops", TroopsStandIn);
        Engine::SceneObject& main = templates->InstantiateText(MainText, "Main.yaml", *scene);
        root = main.GetComponent<Windows::UiRoot>();
        Step(2);
    }
    /// The shown counts follow the wallet each frame, as the main scene's tick does.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tweens->Tick();
            Step();
        }
    }

    [[nodiscard]] ST::Records::PlayerData& Player() { return *store.PlayerData(); }
    template <class T>
    [[nodiscard]] T& Window(Windows::DirectReferenceUI<T>& holder) {
        auto task = holder.GetAsync();
        T* window = task.Result().Get();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    [[nodiscard]] Engine::SceneObject& Find(Engine::SceneObject& from, std::string_view path) {
        Engine::SceneObject* found = from.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    ST::SilentLoads silent;
    S::PlayerData::PlayerDataStore store{silent, silent};
    ST::Recorded<S::CurrencyChanged> changes;
    ST::Recorded<S::UnlockedNewUnit> unlocks;
    S::PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    ST::Recorded<S::NotificationBubbleStatusChange> bubbleChanges;
    Runtime::MessageBroker<Battle::LocationBattleOutcome> outcomes;
    Runtime::AsyncMessageBroker<ToggleSection> toggles;
    ST::TestClock clock;
    Runtime::MessageBroker<S::Utility::ApplicationFlow::Pause> pauses;
    Runtime::MessageBroker<S::Menu::MainSceneLoaded> sceneLoads;
    Runtime::Random random{7};
    std::unique_ptr<mox::platform::net::HttpPoster> poster;
    std::unique_ptr<S::Telemetry::Telemetry> telemetry;
    std::unique_ptr<S::GameConfigService> config;
    std::unique_ptr<S::SummonService> summons;
    std::unique_ptr<S::NotificationBubbleService> bubbles;
    std::unique_ptr<Windows::CurrencyTweens> tweens;
    Windows::UiRoot roadRoot;
    Runtime::MessageBroker<Windows::AchievementRoad::AchievementClaimed> claims;
    NoPopups noPopups;
    std::unique_ptr<Handlers::AchievementRoadHandler> road;
    Windows::UiRoot* root = nullptr;
};

} // namespace Game::UI::Testing
