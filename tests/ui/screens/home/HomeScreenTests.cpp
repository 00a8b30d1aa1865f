// The home screen from its template over real services: what it shows for a player's progress, its
// play button's request and the level-finished sequence; and pictures of it at the usual window
// sizes (home-WxH.png in the test folder) for a person to set beside the style sheet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "platform/net/HttpPoster.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/idle/IdleSafeService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"
#include "ui/screens/home/HomeWindow.h"
#include "ui/screens/home/MapWindow.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
namespace HomeTesting = Game::UI::Testing::HomeTesting;
using Shared::Entities::Game::LocationId;
using Windows::HomeWindow;
using Windows::LandLevel;
using State = LandLevel::LandLevelState;

// Stands in for the safe's view: no call draws or waits, so the safe service runs over it without
// a widget of its own.
class QuietSafe final : public S::IIdleSafeView {
public:
    void FreezeCoinDisplay(bool) override {}
    Runtime::Task<> SpawnCoinParticles() override { co_return; }
    void ShowCoinGain(std::int32_t) override {}
    Runtime::Task<> RedrawSafeButton() override { co_return; }
};
// Answers true to both kinds of request and starts nothing, so a caller carries on as if its
// battle were ready while the test stays on the home screen.
class NoBattles final : public Handlers::IBattleStarter {
public:
    Runtime::Task<bool> PrepareBattle(LocationId) override { co_return true; }
    Runtime::Task<bool> PrepareBattle(std::int32_t, Game::Configs::Player::OpponentLocationId,
                                      Handlers::PvpAdditionalData) override {
        co_return true;
    }
};

/// The campaign's shape: chapter 1 of nine levels, the others of ten, a boss closing each.
ST::Tables Campaign() {
    using Game::Config::LevelConfig;
    // Adds up to 9 + 4 * 10 = 49 rows. Level 1-9 is a boss level at 8 energy and 1-8 an ordinary
    // one at 5, which the tests below rely on for the shown panel and its cost.
    std::vector<LevelConfig> rows;
    for (int chapter = 1; chapter <= 5; ++chapter) {
        const int count = chapter == 1 ? 9 : 10;
        for (int level = 1; level <= count; ++level)
            rows.push_back({.Chapter = chapter,
                            .Level = level,
                            .BossLevel = level == count,
                            .energyRequired = level == count ? 8 : 5});
    }
    ST::Tables tables;
    tables.Set<Game::Config::LevelConfigTable>(rows);
    return tables;
}

// Runs every test once for each window size; the parameter is width, then height. The services are
// real, and only the safe's view and the battle starter are stubs.
class HomeScreen : public UiHostTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Calls the engine fixture's SetUp directly instead of UiHostTest's, because the window has to
    // open at the parameter's size before Build runs.
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().first, GetParam().second);
        Build();
    }
    // The order matters: home comes first because the other services take references to its store,
    // wallet and config, telemetry comes before the safe that reports to it, and the handler comes
    // last. The fixture's own members keep ownership of what is registered.
    void Register(Runtime::ContainerBuilder& builder) override {
        // The canvas template further down names its components by type, so the types have to be
        // known before it is instantiated.
        RegisterPresentationComponents(registry);
        home = std::make_unique<HomeTesting::HomeServices>(*loop, Campaign());
        poster = std::make_unique<mox::platform::net::HttpPoster>(*loop);
        // The target is on the loopback interface, so whatever is posted stays on this machine.
        telemetry = std::make_unique<S::Telemetry::Telemetry>(
            home->store, clock.Clock, *poster,
            S::Telemetry::TelemetrySettings{.Url = "http://127.0.0.1:9/proc/", .Version = "test"}, *loop,
            pauses, sections, sceneLoads);
        safe = std::make_unique<S::IdleSafeService>(home->store, idleCoins, home->wallet, home->config,
                                                    *telemetry, clock.Clock, *loop, safeView);
        energy = std::make_unique<S::UpdateEnergyService>(home->store, home->wallet, clock.Clock);
        // Listens on the same broker the wallet publishes to, so a change of currency in a test
        // reaches the counters without help.
        tweens = std::make_unique<Windows::CurrencyTweens>(home->changes.Broker, home->wallet, *loop);
        tweens->Initialize();
        atlases = std::make_unique<Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
        builder.RegisterInstance(home->store);
        builder.RegisterInstance(home->wallet);
        builder.RegisterInstance(home->levels);
        builder.RegisterInstance(*safe);
        builder.RegisterInstance(*energy);
        builder.RegisterInstance(*tweens);
        builder.RegisterInstance(home->arena);
        builder.RegisterInstance(clock.Clock);
        builder.RegisterInstance(home->popups).As<S::IPopupCommandListener>();
        // This broker belongs to a recorder, which is how a test can read back the requests the
        // play button published.
        builder.RegisterInstance(home->battlePlay.Broker).As<Runtime::IPublisher<HomeWindow::BattlePlay>>();
        builder.RegisterInstance(idleCoins).As<Runtime::ISubscriber<S::IdleCoinsChanged>>();
        // One broker serves both roles, so a message published by a test or by a window arrives at
        // whatever subscribed through the container.
        builder.RegisterInstance(chapterChanged)
            .As<Runtime::ISubscriber<Windows::ChapterChanged>>()
            .As<Runtime::IPublisher<Windows::ChapterChanged>>();
        builder.RegisterInstance(home->changes.Broker).As<Runtime::ISubscriber<S::CurrencyChanged>>();
        // The registry is made before the container, which the home screen's handler needs it for.
        main = &templates->InstantiateText(HomeTesting::MainCanvas, "Main.yaml", *scene);
        // MakeHandler also fills home->outOfOffers and passes the handler a reference to it, so
        // home has to outlive the handler.
        handler = home->MakeHandler(*main->GetComponent<Windows::UiRoot>(), battles, *localization);
        builder.RegisterInstance(*handler);
    }
    // The handler was built over the canvas's UiRoot and home's services, so it goes before the
    // base class tears down its part.
    void TearDown() override {
        handler.reset();
        UiHostTest::TearDown();
    }

    ST::Records::PlayerData& Player() { return home->Player(); }

    /// The player at (chapter, level) with `energyBalance`, and the home screen over it.
    HomeWindow& Show(int chapter, int level, std::int64_t energyBalance) {
        // The record is complete before the prefab is loaded, so the screen's first view of the
        // player is already the wanted one.
        auto& record = Player();
        record.Chapter = chapter;
        record.Level = level;
        record.Currencies->Energy = energyBalance;
        // With 50 seconds already gone since the last update, the refill countdown stands part of
        // the way through; the first test reads it as 00:02:1x.
        record.LastUpdate = clock.Now() - mox::core::TimeSpan::FromSeconds(50);
        // Updated is the present moment, so no idle time has passed and the safe still reads
        // 35/120.
        record.IdleData = ST::Records::IdleData{.Updated = clock.Now(), .Amount = 35, .Max = 120};
        auto load = loader->InstantiateAsync("Prefabs/Main/Home", scene, main);
        RunUntilDone(load);
        // The tweens were initialized while the player was still brand new, so they are reset now
        // that the record holds its energy.
        tweens->ResetAllValues();
        Step(3);
        return *load.Result()->GetComponent<HomeWindow>();
    }

    // Returns a marker holding the path when the object or its label is absent, so a failed
    // comparison names what was missing instead of dereferencing null. It reads hidden labels too;
    // pair it with Shown where visibility matters.
    [[nodiscard]] static std::string TextOf(const Engine::SceneObject& view, std::string_view path) {
        const Engine::SceneObject* object = view.Find(path);
        const auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        return label ? label->Text() : "<missing " + std::string(path) + ">";
    }
    // True only if the object and all its ancestors are active. A path that is not found also
    // gives false, so an EXPECT_FALSE on it cannot tell hidden from absent.
    [[nodiscard]] static bool Shown(const Engine::SceneObject& view, std::string_view path) {
        const Engine::SceneObject* object = view.Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Writes for example home-boss-1280x720.png. Only the writing is checked; the image is
    // compared with nothing, so a change of looks does not fail the test.
    void Picture(const std::string& name) {
        const auto [width, height] = GetParam();
        const std::string file =
            (std::filesystem::path(::testing::TempDir()) /
             (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                .string();
        EXPECT_TRUE(host->Screenshot(file));
    }

    // Members are destroyed in reverse order of declaration, so the services go before home, whose
    // store and wallet they refer to, and home before the clock and the brokers. Keep that order
    // when adding one.
    ST::TestClock clock;
    Runtime::MessageBroker<S::Utility::ApplicationFlow::Pause> pauses;
    Runtime::AsyncMessageBroker<S::Menu::ToggleSection> sections;
    Runtime::MessageBroker<S::Menu::MainSceneLoaded> sceneLoads;
    Runtime::MessageBroker<S::IdleCoinsChanged> idleCoins;
    Runtime::MessageBroker<Windows::ChapterChanged> chapterChanged;
    QuietSafe safeView;
    NoBattles battles;
    // Not owned: it points at an object in the scene. Register sets it, and the tests use it as
    // the parent of the prefabs they load.
    Engine::SceneObject* main = nullptr;
    std::unique_ptr<HomeTesting::HomeServices> home;
    std::unique_ptr<mox::platform::net::HttpPoster> poster;
    std::unique_ptr<S::Telemetry::Telemetry> telemetry;
    std::unique_ptr<S::IdleSafeService> safe;
    std::unique_ptr<S::UpdateEnergyService> energy;
    std::unique_ptr<Windows::CurrencyTweens> tweens;
    std::unique_ptr<Atlas::SpriteAtlasRegistry> atlases;
    std::unique_ptr<Handlers::HomeHandler> handler;
};

// Level 1-4 is not the last of its chapter, so the regular panel shows with a cost of 5, and 185
// energy is below the cap of 200, so the refill countdown runs.
TEST_P(HomeScreen, ShowsTheCurrentLevelItsCostAndEnergyWithEveryLabelFitting) {
    HomeWindow& screen = Show(1, 4, 185);
    const Engine::SceneObject& view = screen.Owner();
    EXPECT_EQ(TextOf(view, "Play/Regular/Face/Level"), "Level 1-4");
    EXPECT_EQ(TextOf(view, "Play/Regular/Face/Cost/Amount"), "5");
    EXPECT_FALSE(Shown(view, "Play/Boss"));
    EXPECT_EQ(TextOf(view, "Play/Regular/Energy/Column/Bar/Amount"), "185/200");
    EXPECT_TRUE(TextOf(view, "Play/Regular/Energy/Column/Refill").starts_with("Refill in: 00:02:1"))
        << "counts down below the cap";
    EXPECT_EQ(TextOf(view, "Arena/Locked/Caption"), "Unlocks after lvl 3-4");
    EXPECT_TRUE(Shown(view, "Arena/Locked"));
    EXPECT_EQ(TextOf(view, "Safe/Bar/Amount"), "35/120");
    EXPECT_EQ(TextOf(view, "Safe/Income/Amount"), "+120");
    EXPECT_EQ(TextOf(view, "Lands/Pin/Disc/Label"), "1-4");
    EXPECT_FALSE(Shown(view, "ReachedEnd"));

    // Labels in hidden parts are skipped, since only text the player can see has to fit at this
    // window size.
    std::vector<Engine::Label*> labels;
    view.GetComponentsInChildren(labels);
    for (Engine::Label* label : labels)
        if (label->Owner().ActiveInHierarchy())
            EXPECT_TRUE(label->Fits()) << label->Owner().Path() << ": " << label->Text();
    std::vector<CustomButton*> buttons;
    view.GetComponentsInChildren(buttons);
    for (const char* name : {"battle_play", "battle_arena", "home_map", "home_safe"}) {
        // The search result is asserted before it is dereferenced, as a missing button would
        // otherwise mean reading past the end of the list.
        const auto found =
            std::ranges::find_if(buttons, [&](const CustomButton* b) { return b->ButtonName() == name; });
        ASSERT_NE(found, buttons.end()) << name;
        EXPECT_TRUE(ui().IsReachable(**found)) << name;
    }
    // Collects what went wrong with assets so far, so a sprite or font that failed to load fails
    // the test even if the texts are right.
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
    Picture("home");

    // Tapping play asks for the record's level, whatever the energy.
    (*std::ranges::find_if(buttons, [](const CustomButton* b) { return b->ButtonName() == "battle_play"; }))
        ->OnClick()
        .Invoke();
    // Stops here if the count is wrong, because the next lines index the first message.
    ASSERT_EQ(home->battlePlay.Messages.size(), 1U);
    EXPECT_EQ(home->battlePlay.Messages[0].Chapter, 1);
    EXPECT_EQ(home->battlePlay.Messages[0].Level, 4);
}

// Starts at 185 energy and pays the 5 that level 1-4 costs, which gives the 180 expected at the
// end.
TEST_P(HomeScreen, PayingForABattleFlashesTheCostOnTheShownPanelAndCountsTheEnergyDown) {
    HomeWindow& screen = Show(1, 4, 185);
    // The handler is initialized before the play request is made, so that it is already in place
    // when the request goes out.
    handler->Initialize();
    screen.OnPlay();
    // What the launch flow plays on both panels; only the shown variant's has woken.
    Runtime::Task<> regular = screen.PlayButton->EnergyRegular->ReduceEnergyAnim(5);
    Runtime::Task<> boss = screen.PlayButton->EnergyBoss->ReduceEnergyAnim(5);
    // Checked before a single frame is stepped: the boss panel's animation has to end by itself at
    // once, or a flow awaiting both panels would hang on the hidden one.
    EXPECT_TRUE(boss.IsDone());
    // Far enough for the cost to appear, and well short of its end.
    Step(5);
    EXPECT_EQ(TextOf(screen.Owner(), "Play/Regular/Energy/Reduce"), "-5");
    EXPECT_TRUE(Shown(screen.Owner(), "Play/Regular/Energy/Reduce"));
    // Enough further frames to outlast the whole flash and the count down.
    Step(250);
    EXPECT_TRUE(regular.IsDone());
    EXPECT_FALSE(Shown(screen.Owner(), "Play/Regular/Energy/Reduce")) << "gone after two seconds";
    EXPECT_EQ(TextOf(screen.Owner(), "Play/Regular/Energy/Column/Bar/Amount"), "180/200")
        << "the count follows the wallet";
    // Catches a task that failed without being awaited, which the checks on the labels would not
    // reveal.
    EXPECT_EQ(Runtime::UnobservedFailures::Count(), 0U) << "the hidden boss panel is left alone";
}

// Level 1-9 is the last of chapter 1, so the boss panel shows with its cost of 8, and 200 energy
// equals the cap, so the bar reads Full.
TEST_P(HomeScreen, TheBossLevelAFullTankAndTheEndOfTheCampaign) {
    HomeWindow& screen = Show(1, 9, 200);
    const Engine::SceneObject& view = screen.Owner();
    EXPECT_TRUE(Shown(view, "Play/Boss"));
    EXPECT_EQ(TextOf(view, "Play/Boss/Face/Cost/Amount"), "8");
    EXPECT_EQ(TextOf(view, "Play/Boss/Energy/Column/Bar/Amount"), "Full");
    EXPECT_FALSE(Shown(view, "Play/Boss/Energy/Column/Refill")) << "no countdown at the cap";
    Picture("home-boss");

    Player().Level = 11; // past the last level of the chapter
    // The record was written directly, so the button is asked to redraw for the same level.
    // Chapter 1 has nine levels and 11 matches no row, which swaps the play button for the end
    // notice.
    screen.SetPlayButtonView({1, 11});
    Step(2);
    EXPECT_FALSE(Shown(view, "Play"));
    EXPECT_TRUE(Shown(view, "ReachedEnd"));
}

TEST_P(HomeScreen, AWonLevelWalksThePinOnAndTheNextChapterRedrawsThePath) {
    HomeWindow& screen = Show(1, 8, 120);
    const Engine::SceneObject& view = screen.Owner();
    // The argument is the level just won, not the one to go to. The test leaves the record at 1-8,
    // and what follows expects the screen at 1-9.
    Runtime::Task<> sequence = screen.MoveToNextLevelSequence({1, 8});
    RunUntilDone(sequence);
    Step(2);
    EXPECT_TRUE(Shown(view, "Play/Boss")) << "the play button turned to the boss level";
    EXPECT_EQ(TextOf(view, "Play/Boss/Face/Level"), "Level 1-9");
    EXPECT_EQ(TextOf(view, "Lands/Pin/Disc/Label"), "BOSS");
    // The pin and the cell have different parents, so they are compared in world space, with a
    // margin of one unit for where the walk stops.
    const glm::vec2 pin = view.Find("Lands/Pin")->WorldPosition();
    const glm::vec2 boss = view.Find("Lands/Land1/Cells/L9/PinPoint")->WorldPosition();
    EXPECT_NEAR(pin.x, boss.x, 1.0f);
    EXPECT_NEAR(pin.y, boss.y, 1.0f);
    EXPECT_TRUE(Shown(view, "Lands/Land1/Cells/L8/Complete")) << "the finished cell's clip shows it done";
    Picture("home-walked");

    Player().Chapter = 2;
    Player().Level = 1;
    // The message is sent with default contents, so the new chapter can only come from the record,
    // which is why both fields are written first.
    chapterChanged.Publish({});
    Step(3);
    EXPECT_FALSE(Shown(view, "Lands/Land1"));
    EXPECT_TRUE(Shown(view, "Lands/Land2"));
    EXPECT_EQ(TextOf(view, "Lands/Land2/Ribbon/Name"), "Biscuit Dunes");
    EXPECT_EQ(TextOf(view, "Play/Regular/Face/Level"), "Level 2-1");
}

TEST_P(HomeScreen, TheChapterMapAndTheChapterCompletedPopupOverTheHomeScreen) {
    HomeWindow& screen = Show(3, 2, 150);
    auto map = loader->InstantiateAsync("Prefabs/Windows/Map", scene, main);
    RunUntilDone(map);
    ASSERT_TRUE(map.Result());
    // With chapter 3 reached, land 3 carries the player's mark, land 4 is the next one and land 5
    // is still hidden.
    map.Result()->GetComponent<Windows::MapWindow>()->SetUp(3);
    Step(3);
    const auto* next = map.Result()->Find("Panel/Lands/Land4/Name")->GetComponent<Engine::Label>();
    EXPECT_EQ(next->Text(), "Lantern Marsh");
    // Red text has no green in it, so a zero green channel sets it apart from the white names.
    EXPECT_EQ(next->GetColor().G, 0.0f) << "the next chapter is named in red";
    EXPECT_TRUE(Shown(*map.Result(), "Panel/Lands/Land3/Player"));
    EXPECT_FALSE(Shown(*map.Result(), "Panel/Lands/Land5/Visuals"));
    Picture("home-map");
    // Removed before the popup is loaded, so the map does not stand in the next picture.
    map.Result()->Destroy();

    auto completed = loader->InstantiateAsync("Prefabs/Windows/ChapterCompleted", scene, main);
    RunUntilDone(completed);
    ASSERT_TRUE(completed.Result());
    Step(3);
    Picture("home-chapter-completed");
    Player().Chapter = 4;
    Player().Level = 1;
    // The record already says 4-1 when the popup closes. The test publishes no message itself, so
    // the redraw checked below has to come out of OnClose.
    completed.Result()->GetComponent<Windows::ChapterCompletedWindow>()->OnClose();
    Step(2);
    // The popup is deactivated rather than destroyed, so the loaded object can still be asked for
    // its state.
    EXPECT_FALSE(completed.Result()->ActiveSelf()) << "it hides itself";
    EXPECT_TRUE(Shown(screen.Owner(), "Lands/Land4")) << "and the path moved on to the new chapter";
    EXPECT_EQ(TextOf(screen.Owner(), "Play/Regular/Face/Level"), "Level 4-1");
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

// The sizes have the proportions 2:1, 16:9 and 4:3, so the layout is tried from wide to nearly
// square.
INSTANTIATE_TEST_SUITE_P(WindowSizes, HomeScreen,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& size) {
                             // Gives names such as 1280x720. The test framework accepts only
                             // letters, digits and underscores here, and each name must be unique.
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

} // namespace
} // namespace Game::UI::Testing
