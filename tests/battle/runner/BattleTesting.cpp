#include "BattleTesting.h"

namespace BattleTesting {

namespace Events = Game::Services::PlayerData::Events;
namespace Services = Game::Services;
namespace Battle = Game::Battle;
using mox::core::DateTime;
using mox::core::DateTimeKind;
using Runtime::ContainerBuilder;
using Runtime::LifetimeScope;

// The time function reads `clock` whenever it is called, so `clock` has to stay declared ahead of
// `serverTime`.
BattleScene::BattleScene(Options options)
    : serverTime([this] { return DateTime(clock.UtcNowTicks(), DateTimeKind::Utc); },
                 [](DateTime) { return mox::core::TimeSpan::Zero(); }) {
    // Failures noted before this scene would otherwise be counted against it.
    Runtime::UnobservedFailures::Clear();
    // The game clock starts from the server's first answer, five minutes ahead of the device.
    serverTime.Update(DateTime(clock.UtcNowTicks(), DateTimeKind::Utc) + mox::core::TimeSpan(0, 5, 0));
    // Step advances the device clock before it runs the frame, so this tick already sees the new
    // time.
    _clockTick = loop.Add(Runtime::Phase::Update, [this] { serverTime.Tick(); });

    ContainerBuilder builder;
    builder.RegisterInstance(serverTime);
    builder.RegisterInstance<Runtime::IRandom>(random);
    builder.RegisterInstance<Services::IAlertView>(alerts);
    builder.RegisterInstance<Services::ITutorialPresenter>(tutorialScreen);
    builder.RegisterInstance<Services::IResearchPopupView>(researchPopup);

    // The capture initialiser builds the database here, once; the factory only hands over the
    // finished pointer.
    builder.Register<Services::GameConfigService>([database = options.Config.Build()](LifetimeScope&) {
        return std::make_unique<Services::GameConfigService>(database);
    });
    builder.RegisterMessageBroker<Events::PlayerDataLoaded>();
    builder.RegisterMessageBroker<Events::PlayerDataCreatedNew>();
    builder.Register<Services::PlayerData::PlayerDataStore>();
    // Events are only queued: no test runs the send loop.
    builder.Register<Services::Telemetry::Telemetry>([this](LifetimeScope& built) {
        // The factory needs a built scope, so it may resolve brokers that are registered further
        // down.
        return std::make_unique<Services::Telemetry::Telemetry>(
            built.Resolve<Services::PlayerData::PlayerDataStore>(), built.Resolve<ServerTime>(), poster,
            Services::Telemetry::TelemetrySettings{.Url = "http://127.0.0.1:9/proc/", .Version = "test"},
            loop, built.Resolve<Runtime::ISubscriber<Services::Utility::ApplicationFlow::Pause>>(),
            built.Resolve<Runtime::IAsyncSubscriber<Services::Messages::ToggleSection>>(),
            built.Resolve<Runtime::ISubscriber<Services::Messages::MainSceneLoaded>>());
    });

    builder.RegisterMessageBroker<Services::CurrencyChanged>();
    builder.RegisterMessageBroker<Services::UnlockedNewUnit>();
    builder.RegisterMessageBroker<Services::NotificationBubbleStatusChange>();
    builder.RegisterMessageBroker<Services::TutorialShown>();
    builder.RegisterMessageBroker<Services::Messages::MainSceneLoaded>();
    builder.RegisterMessageBroker<Services::Messages::PrivacyPolicyAgree>();
    builder.RegisterMessageBroker<Services::Messages::BattlePlay>();
    // Telemetry resolves an IAsyncSubscriber for this message, hence the async broker.
    builder.RegisterAsyncMessageBroker<Services::Messages::ToggleSection>();
    builder.RegisterMessageBroker<Services::Utility::ApplicationFlow::Pause>();
    builder.Register<Services::AlertService>();
    builder.Register<Services::DeckService>();
    builder.Register<Services::LevelDataService>();
    builder.Register<Services::PlayerCurrencyService>();
    builder.Register<Services::NotificationBubbleService>();
    builder.Register<Services::TutorialService>();
    builder.Register<Services::ResearchService>();

    // Broker<M>() resolves from this scope, so a message a test wants to hear must be registered
    // here.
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
    // AsSelf keeps the concrete type resolvable beside the interface; the lookup of `runner` below
    // depends on it.
    builder.Register<Battle::BattleSimulationRunner>().As<Battle::IBattleCommandListener>().AsSelf();
    if (options.WithBot) builder.Register<Battle::BattleBotRunner>();

    scope = std::move(builder).Build(loop);
    // The record goes in before the runner, setup and bot are resolved, so a service that reads
    // the player while being built finds one.
    scope->Resolve<Services::PlayerData::PlayerDataStore>().SetFromLocal(
        std::make_shared<PlayerRecord>(std::move(options.Player)));
    // These pointers own nothing and are valid only while the scope lives.
    runner = &scope->Resolve<BattleSimulationRunner>();
    setup = &scope->Resolve<BattleSetup>();
    // Without WithBot the type is not registered and `bot` stays null.
    if (options.WithBot) bot = &scope->Resolve<BattleBotRunner>();
}

BattleScene::~BattleScene() {
    // Disposal comes first, while every member the services use is alive; the final Clear also
    // drops failures raised during teardown.
    scope->Dispose();
    scope.reset();
    Runtime::UnobservedFailures::Clear();
}

} // namespace BattleTesting
