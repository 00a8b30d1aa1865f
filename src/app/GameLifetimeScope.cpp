/*
 * Fills a container builder with the objects that last for the whole process and builds the
 * project-wide scope from it. The objects handed in through GameScopeParts go in first, with
 * settings derived from its addresses, version and data folder; the message brokers and services
 * follow. Registrations with a factory take what they need from the scope passed to them, so they
 * run once Build has turned the builder into a scope. The main scene's scope is later created as a
 * child of this one and resolves settings registered here.
 */
#include "app/GameLifetimeScope.h"

#include "app/Startup.h"
#include "app/StoreSettings.h"
#include "online/clock/ServerTime.h"
#include "online/identity/AuthTokenStorage.h"
#include "online/identity/IdentityService.h"
#include "online/shared/ApplicationFlow.h"
#include "online/shared/MenuMessages.h"
#include "online/status/GameStatusService.h"
#include "platform/device/DeviceFacts.h"
#include "playerdata/PlayerDataStore.h"
#include "services/analytics/AdjustTelemetry.h"
#include "services/analytics/GameAnalyticsService.h"
#include "services/config/LevelDataService.h"
#include "services/idle/IdleSafeService.h"
#include "services/messages/MenuMessages.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/privacy/PrivacyPolicyService.h"
#include "services/units/DeckService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/queue/AnimationQueueService.h"

namespace Game::App {

namespace {

namespace Services = Game::Services;
namespace Events = Game::Services::PlayerData::Events;
using Services::Utility::ApplicationFlow;

/// The web base without a trailing '/'.
std::string WithoutTrailingSlash(std::string url) {
    // Strips repeated slashes too: "base//" becomes "base". The empty check comes first because
    // back() on an empty string is undefined, and a string made only of slashes ends up empty.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

} // namespace

std::vector<std::uint8_t> ContentResources::LoadBytes(std::string_view path) {
    // The text serves only as a byte container: its length comes from the string, so zero bytes
    // inside the content are kept.
    const std::string text = _assets.ReadText(path);
    // The iterators don't convert to bytes, so the braces pick the vector's range constructor and
    // not a two-element list.
    return {text.begin(), text.end()};
}

void ConfigureGameLifetimeScope(Runtime::ContainerBuilder& builder, GameScopeParts& parts) {
    // What the process provides.
    builder.RegisterInstance(parts.DeviceClock).As<Runtime::IClock>();
    builder.RegisterInstance(parts.Random).As<Runtime::IRandom>();
    builder.RegisterInstance(parts.Loader);
    builder.RegisterInstance(parts.World);
    builder.RegisterInstance(parts.Resources).As<Services::IGameResources>();
    // Registered under both the interface and its own type, so code can ask for either and reach
    // the same object.
    builder.RegisterInstance(parts.Localization).As<Game::UI::ILocalization>().AsSelf();
    builder.RegisterInstance(parts.Secrets).As<mox::platform::secrets::ISecretStore>();
    builder.RegisterInstance(parts.DeviceId).As<mox::platform::device::IDeviceId>();
    builder.RegisterInstance(parts.Attribution).As<mox::platform::analytics::IAttributionSdk>();
    builder.RegisterInstance(parts.Analytics).As<mox::platform::analytics::IAnalyticsSdk>();
    // Without channels the connection settings carry just the server address, and their other
    // members keep their defaults.
    const auto channels = Startup::Channels();
    builder.RegisterInstance(std::make_shared<Services::Connection::ConnectionSettings>(
        channels ? channels->SettingsFor(parts.ServerUrl)
                 : Services::Connection::ConnectionSettings{.Endpoint = parts.ServerUrl}));
    builder.RegisterInstance(std::make_shared<Services::PlayerData::PlayerDataSettings>(
        Services::PlayerData::PlayerDataSettings{.DataFolder = parts.DataFolder}));
    // Read once while the list is filled, so the telemetry settings hold a snapshot of the device.
    const mox::platform::device::DeviceFacts device = mox::platform::device::ReadDeviceFacts();
    // A web base of "base" or "base/" gives "base/proc/". The main scene's WebLinks factory cuts
    // this same ending off to get the base back, so the two places must change together.
    builder.RegisterInstance(std::make_shared<Services::Telemetry::TelemetrySettings>(
        Services::Telemetry::TelemetrySettings{.Url = WithoutTrailingSlash(parts.WebUrl) + "/proc/",
                                               .Version = parts.Version,
                                               .Device = device}));
#ifdef NDEBUG
    // The choice is made at compile time by the same macro that switches assert off, so it can't
    // vary between runs of one binary.
    constexpr bool development = false;
#else
    constexpr bool development = true;
#endif
    builder.RegisterInstance(std::make_shared<Services::AttributionSettings>(
        Services::AttributionSettings{.AppToken = "vx7rk2mq9tld", .DevelopmentBuild = development}));
    // The folder is read from the registered PlayerDataSettings inside the factory, so the sandbox
    // store and the player data work from one value.
    builder
        .Register<mox::platform::store::SandboxStore>([](Runtime::LifetimeScope& scope) {
            return std::make_unique<mox::platform::store::SandboxStore>(
                StoreSandboxSettings(scope.Resolve<Services::PlayerData::PlayerDataSettings>().DataFolder));
        })
        .As<mox::platform::store::IStoreSdk>();
    // The poster needs the frame loop, which the builder doesn't have; it is known only through
    // the scope that Build makes from it.
    builder.Register<mox::platform::net::HttpPoster>([](Runtime::LifetimeScope& scope) {
        return std::make_unique<mox::platform::net::HttpPoster>(scope.Loop());
    });
    builder.Register<Services::Connection::AuthTokenStorage>();
    builder.Register<Services::PlayerDataServiceSaver>().As<Services::IPlayerDataSaver>();
    builder.Register<Game::UI::Atlas::SpriteAtlasRegistry>();
    builder.Register<SilentSounds>().As<Game::UI::IUiSounds>();

    // The project-wide list.
    builder.RegisterMessageBroker<Events::PlayerDataCreatedNew>();
    builder.RegisterMessageBroker<Events::PlayerDataLoaded>();
    builder.RegisterMessageBroker<Events::PlayerDataSaved>();
    // Published as the last step of the loading sequence, when the main scene has already replaced
    // the loading scene. The broker therefore has to belong to a scope that exists on both sides
    // of that change.
    builder.RegisterMessageBroker<Services::Menu::MainSceneLoaded>();
    builder.RegisterMessageBroker<Services::Messages::PrivacyPolicyAgree>();
    builder.RegisterMessageBroker<Services::CurrencyChanged>();
    builder.RegisterMessageBroker<Services::NotificationBubbleStatusChange>();
    builder.RegisterMessageBroker<Services::UnlockedNewUnit>();
    // IdleSafeService is registered in the main scene's scope, but this broker outlives that
    // scene.
    builder.RegisterMessageBroker<Services::IdleCoinsChanged>();
    builder.Register<ApplicationFlow>();
    builder.RegisterMessageBroker<ApplicationFlow::Pause>();
    builder.RegisterAsyncMessageBroker<Services::Menu::ToggleSection>();
    builder.Register<Services::Connection::ConnectionService>();
    // Registration order decides the order of the initialise steps, so a service whose step reads
    // the configuration has to stay below this line.
    builder.Register<Services::GameConfigService>([](Runtime::LifetimeScope& scope) {
        return std::make_unique<Services::GameConfigService>(scope.Resolve<Services::IGameResources>());
    });
    builder.Register<Services::LevelDataService>();
    builder.Register<Services::Connection::GameStatusService>();
    builder.Register<Services::PlayerData::PlayerDataService>();
    builder.Register<Services::PlayerData::PlayerDataStore>();
    builder.Register<Services::PrivacyPolicyService>();
    builder.Register<Services::PlayerCurrencyService>();
    builder.Register<Services::NotificationBubbleService>();
    builder.Register<Game::UI::Queue::AnimationQueueService>();
    builder.Register<Services::DeckService>();
    builder.Register<ServerTime>();
    // The loading scene's component reads the player id from this service while loading is still
    // going on, so it can't wait for the main scene's scope.
    builder.Register<Services::Identity::IdentityService>();
    builder.Register<Services::Telemetry::Telemetry>();
    builder.Register<Services::AdjustService>();
    builder.Register<Services::AdjustTelemetry>();
    builder.Register<Services::GameAnalyticsService>();
}

std::shared_ptr<Runtime::LifetimeScope> BuildGameLifetimeScope(Runtime::FrameLoop& loop,
                                                               GameScopeParts& parts) {
    Runtime::ContainerBuilder builder;
    ConfigureGameLifetimeScope(builder, parts);
    // Build consumes the builder, hence the move; the builder must not be used afterwards.
    return std::move(builder).Build(loop);
}

} // namespace Game::App
