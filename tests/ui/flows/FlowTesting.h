/*
 * Puts the real battle flows on a scene whose time moves only when a test steps the loop, and
 * records what they ask of the outside. FlowTest builds the scene first, then the curtains, then
 * FlowServices over both, and tears the services down before the host. A test changes the player,
 * the wallet or a fake through S(), starts a flow, steps frames or drains the queue, and then
 * compares the recorded calls, sounds and shown numbers. The wallet is shared by the services and
 * the fake top bar, so a deposit shows up as a changed number only while that currency is frozen.
 */
#pragma once
// The battle flows on the offscreen host: a window registry with two curtains whose states last
// a tenth of a second, a touch blocker and a parent for loaded windows; the real popup presenter,
// post-battle flow, animation queue, wallet, tutorial director and audio handler over a brand-new
// player; and fakes for what other screens own: the screens seam records every call (and can be
// told to fail one), the top bar keeps a shown number per currency, the runner records commands.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/animation/Animation.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/device/DeviceId.h"
#include "services/TutorialTesting.h"
#include "services/analytics/AdjustService.h"
#include "services/analytics/AdjustTelemetry.h"
#include "services/arena/ArenaService.h"
#include "services/audio/AudioHandler.h"
#include "services/audio/SoundMessages.h"
#include "services/idle/IdleSafeService.h"
#include "services/units/UnitService.h"
#include "ui/flows/BattleAnimationService.h"
#include "ui/flows/PopupQueueService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"

namespace Game::Services::FlowTesting {

using namespace Game::Services::Testing;
using Game::Configs::Player::BattleOutcome;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using Game::UI::Windows::UiRoot;
using Shared::Entities::Game::LocationId;

/// Every call, in order, as "Name argument"; the call named in FailOn throws instead.
class FakeScreens final : public IBattleFlowScreens {
public:
    std::vector<std::string> Calls;
    std::string FailOn;
    // The answer OpenUnitUnlocked gives; false stands for a popup that could not be shown.
    bool UnitUnlockedAvailable = true;
    // These four hold the latest data handed over and stay empty until the matching call arrives,
    // so a test can tell "never set" from "set to a default".
    std::optional<Game::Battle::Hud::BattleHudData> Level;
    std::optional<InitialBaseLevel> BaseLevel;
    std::optional<BaseUpgradeText> Upgrade;
    std::optional<Game::Battle::Hud::OutcomeData> Outcome;
    // Spawns and frames are kept out of Calls, so messages that come in numbers do not disturb
    // checks on the order of the steps.
    std::vector<Game::Battle::UnitSpawnMessage> Spawns;
    std::vector<Game::Battle::FrameDataMessage> Frames;

    [[nodiscard]] bool Called(std::string_view call) const {
        // Compares the whole text, argument included: "SpawnParticles Coins" is found,
        // "SpawnParticles" alone is not. FailOn is looser and takes a prefix.
        return std::ranges::find(Calls, call) != Calls.end();
    }

    Runtime::Task<> SetSectionState(bool active) override {
        // Record runs inside the coroutine, so a failure asked for here reaches the flow through
        // the task. In the plain methods, such as SpawnParticles, it is thrown straight at the
        // caller.
        Record(active ? "SetSectionState on" : "SetSectionState off");
        co_return;
    }
    void SpawnParticles(CurrencyType type) override { Record("SpawnParticles " + Name(type)); }
    void SetNotifications() override { Record("SetNotifications"); }
    Runtime::Task<> MoveToNextLevelSequence(LocationId levelFrom) override {
        Record("MoveToNextLevelSequence " + std::to_string(levelFrom.Chapter) + "-" +
               std::to_string(levelFrom.Level));
        co_return;
    }
    Runtime::Task<bool> OpenUnitUnlocked(UnlockedNewUnit unit) override {
        Record("OpenUnitUnlocked " + std::to_string(unit.Unit.Id));
        co_return UnitUnlockedAvailable;
    }
    Runtime::Task<> PreloadGeneralScenery(SpecialAbility) override {
        Record("PreloadGeneralScenery");
        co_return;
    }
    Runtime::Task<> PreloadUnitVisual(UnitVisualSetup, UnitSpawnSetup) override {
        Record("PreloadUnitVisual");
        co_return;
    }
    Runtime::Task<> LoadLevel(std::shared_ptr<const StartGameCommand>) override {
        Record("LoadLevel");
        co_return;
    }
    Runtime::Task<> LoadGeneralVisuals(UnitSpawnSetup, double, bool right) override {
        Record(right ? "LoadGeneralVisuals right" : "LoadGeneralVisuals left");
        co_return;
    }
    void ShowWarfray() override { Record("ShowWarfray"); }
    void HideWarfray() override { Record("HideWarfray"); }
    void SpawnUnit(const Game::Battle::UnitSpawnMessage& unit) override { Spawns.push_back(unit); }
    void EnqueueFrameData(const Game::Battle::FrameDataMessage& frame) override { Frames.push_back(frame); }
    void SetWarfrayHudActive(bool active) override { Record(active ? "HUD on" : "HUD off"); }
    void SetUpLevel(const Game::Battle::Hud::BattleHudData& data) override {
        Record("SetUpLevel");
        Level = data;
    }
    void SetUpBaseLevel(const InitialBaseLevel& level) override { BaseLevel = level; }
    void InitializeGeneralButton(const Shared::Simulation::Entities::UnitData&, bool) override {}
    void ShowFrame(std::int32_t, double) override {}
    void SetUpgradeText(const BaseUpgradeText& text) override { Upgrade = text; }
    void SetPauseHud(bool shown) override { Record(shown ? "pause shown" : "pause hidden"); }
    void SetOutcome(const Game::Battle::Hud::OutcomeData& data) override {
        Record("SetOutcome");
        Outcome = data;
    }

    static std::string Name(CurrencyType type) {
        // A value without a name becomes "?" instead of failing the recording.
        return std::string(mox::core::EnumName(type).value_or("?"));
    }

private:
    void Record(std::string call) {
        // The test for an empty FailOn is needed because every text starts with the empty one, and
        // each call would throw. The throw comes before the push, so a failed call never appears
        // in Calls.
        if (!FailOn.empty() && call.starts_with(FailOn)) throw std::runtime_error("failed: " + call);
        Calls.push_back(std::move(call));
    }
};

/// The top bar: a shown number per currency that holds while frozen and jumps to the balance
/// when released (the count-up is the menu's business).
class FakeTopBar final : public IHudCurrencyDisplay {
public:
    explicit FakeTopBar(PlayerCurrencyService& wallet) : _wallet(wallet) {}

    void FreezeDisplayValue(CurrencyType type, bool frozen) override {
        // Logged even if the state does not change. Freezing twice gives two events but one entry
        // in Frozen, so a single release is enough to let the number go.
        Events.push_back((frozen ? "freeze " : "release ") + FakeScreens::Name(type));
        if (frozen) {
            (void)Shown(type); // it holds what it showed until now
            // The insert has to follow the read above, because Shown takes the balance only while
            // the currency is not frozen. With 0 coins, a freeze and a deposit of 250, Shown keeps
            // saying 0 until the release and then says 250.
            Frozen.insert(type);
        } else {
            Frozen.erase(type);
        }
    }
    // Shown brings an unfrozen number up to date before it is compared, so only frozen currencies
    // can be reported as changed. They are appended in the fixed order of the list below.
    bool GetChangedHudCurrencies(std::vector<CurrencyType>& currencies) override {
        // The caller's list may already hold entries, so the answer depends on whether it grew,
        // not on whether it is empty.
        const std::size_t before = currencies.size();
        for (CurrencyType type :
             {CurrencyType::Coins, CurrencyType::Cups, CurrencyType::Energy, CurrencyType::Gems})
            if (Shown(type) != _wallet.GetCount(type)) currencies.push_back(type);
        return currencies.size() > before;
    }
    /// What the top bar shows now.
    std::int64_t Shown(CurrencyType type) {
        if (!Frozen.contains(type)) _shown[type] = _wallet.GetCount(type);
        return _shown[type];
    }

    std::set<CurrencyType> Frozen;
    std::vector<std::string> Events;

private:
    PlayerCurrencyService& _wallet;
    std::map<CurrencyType, std::int64_t> _shown;
};

/// Records the runner's commands; holds the battle it was given.
class FakeRunner final : public Game::Battle::IBattleCommandListener {
public:
    using StartGameCommand = Game::Battle::StartGameCommand;
    std::vector<std::string> Calls;
    // Set by CreateGame and dropped by ExitGame. IsGameStarted reads only this, so it is true as
    // soon as a battle is created, before StartGame is called.
    std::shared_ptr<const StartGameCommand> Battle;
    /// Run inside SetupGame, as the runner publishes the bases and the first frame.
    std::function<void()> OnSetup;

    void SpawnUnit(SpawnUnitCommand command) override {
        Calls.push_back("SpawnUnit " + std::to_string(command.Index));
    }
    void CreateGame(std::shared_ptr<const StartGameCommand> command) override {
        Calls.emplace_back("CreateGame");
        Battle = std::move(command);
    }
    void StartGame() override { Calls.emplace_back("StartGame"); }
    [[nodiscard]] bool IsGameStarted() const override { return Battle != nullptr; }
    void Upgrade(Team) override {}
    bool ActivateAbility(Team) override { return false; }
    [[nodiscard]] std::int32_t GetAllAliveUnitCount(Team) const override { return 0; }
    [[nodiscard]] double GetBaseHealthPercentage(Team) const override { return 0; }
    [[nodiscard]] bool IsAnyTroopInGeneralsRange(Team, Team) const override { return false; }
    [[nodiscard]] bool IsPaused() const override { return false; }
    [[nodiscard]] mox::core::DateTime GetPreviousTickTime() const override { return {}; }
    Game::Battle::PauseType PauseGame(bool, Game::Battle::PauseReason) override { return {}; }
    void ExitGame() override {
        Calls.emplace_back("ExitGame");
        Battle.reset();
    }
    void SetupGame() override {
        Calls.emplace_back("SetupGame");
        // Calling an empty std::function throws, and most tests may leave the hook unset. It runs
        // after the entry is recorded, so anything it sets off comes later than "SetupGame".
        if (OnSetup) OnSetup();
    }
};

/// The sounds of the flows, each a row so that the audio handler passes it on.
inline std::vector<Game::Configs::Audio::SoundConfig> FlowSounds() {
    std::vector<Game::Configs::Audio::SoundConfig> rows;
    for (const char* name : {"Popup", "LevelTheme", "HomeTheme", "CoinSpawn", "BattleWon", "BattleLose"})
        rows.push_back({.SoundType = name, .Path = std::string("Sounds/") + name, .Volume = 1});
    return rows;
}

class FixedDeviceId final : public mox::platform::device::IDeviceId {
public:
    std::string GetDeviceId() override { return "device"; }
};

// Each coroutine ends at once, so code waiting on this view is never held up and nothing is
// recorded.
class NoIdleSafeView final : public IIdleSafeView {
public:
    void FreezeCoinDisplay(bool) override {}
    Runtime::Task<> SpawnCoinParticles() override { co_return; }
    void ShowCoinGain(std::int32_t) override {}
    Runtime::Task<> RedrawSafeButton() override { co_return; }
};

class RecordingAnalytics final : public mox::platform::analytics::IAnalyticsSdk {
public:
    // The generated comparison lets a test check a whole list of reports in one go, with progress,
    // level and attempts all having to match.
    struct Report {
        mox::platform::analytics::LevelProgress Progress;
        std::int32_t Level = 0;
        std::int32_t Attempts = 0;
        bool operator==(const Report&) const = default;
    };
    void Initialize() override {}
    void CollectAdImpressions() override {}
    void ReportLevel(mox::platform::analytics::LevelProgress progress, std::int32_t level,
                     std::int32_t attempts) override {
        Reports.push_back({progress, level, attempts});
    }
    std::vector<Report> Reports;
};

/// Hands popups to the presenter made after the scope (the bonus popup is injected with it).
class ForwardPopups final : public IPopupCommandListener {
public:
    void OpenPopup(Engine::Ref<Engine::Component> window) override { Target->OpenPopup(window); }
    void ClosePopup(Engine::Ref<Engine::Component> window) override { Target->ClosePopup(window); }
    // Null until SetUp points it at the presenter. Both methods use it unchecked, so no popup may
    // be opened or closed through this object before that.
    IPopupCommandListener* Target = nullptr;
};

/// The services the flows stand on, made once the test's frame loop and window registry exist.
struct FlowServices {
    // The sound rows are added to the tables the test supplies, so Rows needs to give only the
    // rest. The members below are all built before the body runs, which is why the Initialize
    // calls can rely on one another's objects.
    FlowServices(Runtime::FrameLoop& frameLoop, UiRoot& root,
                 Runtime::MessageBroker<AnimateHudCurrency>& animateHud, Tables tables)
        : loop(frameLoop),
          uiRoot(root),
          animate(animateHud),
          config(tables.Set<Game::Config::SoundConfigTable>(FlowSounds()).Build()) {
        // Has to come first: it makes the player record that Player() dereferences, and the
        // services started below work on the same store.
        store.CreateEmpty();
        audio.Initialize();
        queue.Initialize();
        tutorial.Initialize();
        flows.Initialize();
    }

    // The loop, the root and this broker belong to the fixture and are only referred to here, so
    // they must outlive this struct.
    Runtime::FrameLoop& loop;
    UiRoot& uiRoot;
    Runtime::MessageBroker<AnimateHudCurrency>& animate;
    GameConfigService config;
    SilentLoads silent;
    // From here on the order matters: members are built from top to bottom and destroyed in
    // reverse, and each one is handed those above it. Put a new service below everything it takes
    // and above everything that takes it.
    PlayerData::PlayerDataStore store{silent, silent};
    Recorded<CurrencyChanged> changes;
    Recorded<UnlockedNewUnit> unlocks;
    PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    TestClock clock;
    mox::platform::net::HttpPoster poster{loop};
    Runtime::MessageBroker<Game::Services::Utility::ApplicationFlow::Pause> pauses;
    Runtime::AsyncMessageBroker<Menu::ToggleSection> sections;
    Runtime::MessageBroker<Menu::MainSceneLoaded> sceneLoads;
    // Needs the store, the clock, the poster and the three brokers declared above it, and is
    // itself passed on to the popups.
    Telemetry::Telemetry telemetry{
        store, clock.Clock, poster,   {.Url = "http://127.0.0.1:9/proc/", .Version = "test"},
        loop,  pauses,      sections, sceneLoads};
    Recorded<Audio::OnSoundConfigPlay> sounds;
    Runtime::MessageBroker<Audio::OnUISoundStop> soundStops;
    Runtime::MessageBroker<Audio::OnStopThemeSound> themeStops;
    Runtime::MessageBroker<Audio::OnStopAllSounds> allStops;
    Audio::AudioHandler audio{sounds.Broker, soundStops, themeStops, allStops, config, store};
    FakePresenter presenter{loop};
    Recorded<NotificationBubbleStatusChange> bubbleChanges;
    NotificationBubbleService bubbles{store, config, wallet, bubbleChanges.Broker};
    Recorded<TutorialShown> shown;
    Runtime::MessageBroker<Messages::PrivacyPolicyAgree> privacyAgree;
    Runtime::MessageBroker<Game::Battle::WarfrayStarted> battleStarted;
    Runtime::MessageBroker<Game::Battle::UnitSpawnMessage> unitSpawned;
    Runtime::MessageBroker<Game::Battle::FrameDataMessage> frames;
    Runtime::MessageBroker<Messages::BattlePlay> battlePlay;
    Runtime::MessageBroker<Game::Battle::BaseLevelUpgraded> baseUpgraded;
    Runtime::MessageBroker<Game::Battle::SpecialAbilityActivated> abilityUsed;
    // Listens to many brokers that no other member here uses. A test that wants the tutorial to
    // react to a battle event publishes on the matching one.
    TutorialService tutorial{presenter,  config,       store,         wallet,      bubbles, shown.Broker,
                             sceneLoads, privacyAgree, battleStarted, unitSpawned, frames,  sections,
                             battlePlay, baseUpgraded, abilityUsed,   loop};
    ScriptedRandom random;
    // Reads the live wallet, so a deposit needs no further call to become visible in the top bar's
    // numbers.
    FakeTopBar topBar{wallet};
    FakeScreens screens;
    FakeRunner runner;
    Game::UI::Queue::AnimationQueueService queue{loop};
    // The real presenter, which the fixture's forwarder points to, so windows that get their
    // listener injected end up here as well.
    PopupQueueService popups{uiRoot, audio, tutorial, telemetry, store, wallet, topBar, loop, random};
    // Comes last because it takes the queue, the screens, the popups and nearly every service
    // above.
    BattleAnimationService flows{queue, uiRoot, screens, popups,  tutorial, topBar,
                                 store, runner, audio,   bubbles, animate,  loop};

    // Hands out the live record: a change made through it goes past the wallet and the other
    // services, so nothing is announced.
    PlayerData::PlayerDataRecord& Player() { return *store.PlayerData(); }
    /// The sounds and themes asked for, in order, as "name" (effects) or "theme name".
    [[nodiscard]] std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        // Themes are told apart by their sound type, Ambience. The home theme thus reads "theme
        // HomeTheme", while the coin effect is just "CoinSpawn".
        for (const auto& played : sounds.Messages)
            names.push_back((played.Type == Audio::SoundType::Ambience ? "theme " : "") +
                            played.Config.SoundType);
        return names;
    }
};

/// A curtain whose every state lasts a tenth of a second.
inline std::shared_ptr<const Engine::AnimatorController> CurtainController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto clip = std::make_shared<Engine::AnimationClip>();
    // Ten frames of 10 ms. Tests count their frames against this length, so changing it shifts
    // every check made at a fixed frame.
    clip->Length = 0.1f;
    for (std::string_view trigger : {"Open", "Close", "OpenCountdown", "CloseText", "Countdown", "Reset"}) {
        // Each trigger leads to a state of the same name, and all states share the one clip.
        controller->States.push_back({std::string(trigger), clip, 1, ""});
        controller->Triggers[std::string(trigger)] = std::string(trigger);
    }
    // The state the animator starts in. No trigger leads to it, so a curtain that has been
    // triggered does not come back here through one.
    controller->States.push_back({"Idle", clip, 1, ""});
    controller->DefaultState = "Idle";
    return controller;
}

class FlowTest : public Game::UI::Testing::UiHostTest {
protected:
    void SetUp() override {
        UiHostTest::SetUp();
        // Must come before the template below is read, since that names components such as UiRoot
        // and TouchBlockerWindow which the registry has to know.
        Game::UI::RegisterPresentationComponents(registry);
        Engine::SceneObject& main = templates->InstantiateText(R"(
name: Main
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker}
children:
  - name: Windows
    rect: {stretch: true}
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)",
                                                               "Main.yaml", *scene);
        uiRoot = main.GetComponent<UiRoot>();
        // Ends the set-up here if the template produced no root; everything that follows
        // dereferences it.
        ASSERT_NE(uiRoot, nullptr);
        curtain = &Curtain<Game::UI::Transitions::BattleTransition>(main, "Curtain");
        arenaCurtain = &Curtain<Game::UI::Transitions::ArenaBattleTransition>(main, "ArenaCurtain");
        // The curtains are attached before the services are made, so no flow can meet a root
        // without them.
        uiRoot->AssignBattleTransition(curtain);
        uiRoot->AssignArenaBattleTransition(arenaCurtain);
        // Rows is called here, on the fully built fixture, so that a derived class's override
        // supplies the tables.
        services = std::make_unique<FlowServices>(*loop, *uiRoot, animate, Rows());
        // Has to follow the services: the presenter does not exist before, while the forwarder has
        // been around since the fixture was constructed.
        forward.Target = &services->popups;
        Step();
    }
    void TearDown() override {
        // The services refer to the loop and the root, so they go before the host that provides
        // them is taken down.
        services.reset();
        UiHostTest::TearDown();
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        // Uses the loop and the loader of the host, so both must exist by the time this is called.
        atlases = std::make_unique<Game::UI::Atlas::SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
        // The container is given the fixture's own forwarder and broker, which exist without the
        // services. FlowServices receives the same broker, so what an injected window publishes on
        // it reaches the flows.
        builder.RegisterInstance(forward).As<IPopupCommandListener>();
        builder.RegisterInstance(animate).As<Runtime::IPublisher<AnimateHudCurrency>>();
    }
    /// The configuration beyond the sounds.
    virtual Tables Rows() { return {}; }

    // T must offer Construct with the loop and an Animator field. Both are filled by hand here,
    // because the object is put together in code and not from a template.
    template <class T>
    T& Curtain(Engine::SceneObject& parent, std::string name) {
        Engine::SceneObject& object = parent.CreateChild(std::move(name));
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.Controller = CurtainController();
        auto& made = object.AddComponent<T>();
        made.Construct(*loop);
        made.Animator = &animator;
        // A new curtain is hidden, so a test that finds it active knows that a flow has switched
        // it on.
        object.SetActive(false);
        return made;
    }

    /// 10 ms frames until `task` ends (at most `seconds` of them); the game seconds it took.
    template <class T>
    double SecondsUntilDone(Runtime::Task<T>& task, double seconds = 30) {
        const double start = loop->Time();
        // The limit turns seconds into frames: 30 becomes 3000 frames of 10 ms. A task that is
        // already done takes no frame and gives 0 seconds.
        for (int i = 0; i < static_cast<int>(seconds * 100) && !task.IsDone(); ++i)
            Step();
        // Reports a task that ran out of time but goes on, since an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(task.IsDone());
        return loop->Time() - start;
    }
    /// 10 ms frames until nothing is left in the animation queue.
    /// Templates load on a background thread, so this may spin a little.
    void RunQueue(double seconds = 30) {
        // One frame goes ahead of the first look at the queue, so a flow made just before has had
        // a turn when the count is read.
        Step();
        // The ordinary budget, 3000 frames by default. Yielding after each frame gives the loading
        // threads a chance to finish, as frames pass much faster here than real time.
        for (int i = 0; i < static_cast<int>(seconds * 100) && services->queue.QueuedCount() > 0; ++i) {
            Step();
            std::this_thread::yield();
        }
        // A second allowance for slow loads, up to 20000 frames, which also move game time on. If
        // the queue is still not empty the method returns without a word, and the caller's own
        // checks have to notice.
        for (int spin = 0; spin < 20000 && services->queue.QueuedCount() > 0; ++spin) {
            Step();
            std::this_thread::yield();
        }
    }

    // Valid only between SetUp and TearDown; the pointer is dereferenced unchecked.
    FlowServices& S() { return *services; }

    // These three point to components that live in the scene and are not owned here, so use them
    // only while the scene exists.
    UiRoot* uiRoot = nullptr;
    Game::UI::Transitions::BattleTransition* curtain = nullptr;
    Game::UI::Transitions::ArenaBattleTransition* arenaCurtain = nullptr;
    ForwardPopups forward;
    Runtime::MessageBroker<AnimateHudCurrency> animate;
    std::unique_ptr<Game::UI::Atlas::SpriteAtlasRegistry> atlases;
    // Declared last so that it is destroyed first, ahead of the forwarder and the broker it was
    // built with, even if TearDown did not get to reset it.
    std::unique_ptr<FlowServices> services;
};

} // namespace Game::Services::FlowTesting
