/*
 * Registers what lives as long as the main scene and builds its scope as a child of the
 * project-wide one. Small adapters at the top let interfaces used by the screens reach the battle
 * tracker, the audio handler and the social-login service. The list then binds views and platform
 * SDKs to their interfaces, adds the scene's message brokers, and ends with handlers and services.
 * Factories run against the finished scope, so they may resolve types registered further down or
 * in the parent.
 */
#include "app/MainSceneScope.h"

#include "app/PurchaseView.h"
#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/flow/WarfrayTracker.h"
#include "battle/runner/BattleBotRunner.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSetup.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "engine/app/WebBrowser.h"
#include "online/shared/OpenVesselService.h"
#include "online/telemetry/Telemetry.h"
#include "outside/ads/AdServiceInterstitial.h"
#include "outside/ads/AdServiceRewarded.h"
#include "outside/ads/AdServiceShared.h"
#include "outside/fps/FpsService.h"
#include "outside/notifications/NotificationService.h"
#include "outside/purchase/InAppPurchaseService.h"
#include "outside/purchase/PurchaseHandler.h"
#include "outside/purchase/ShopData.h"
#include "outside/social/FacebookService.h"
#include "outside/store/StoreInAppController.h"
#include "platform/ads/AdSdk.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/social/SocialSdk.h"
#include "services/arena/ArenaService.h"
#include "services/audio/AudioHandler.h"
#include "services/audio/SoundMessages.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/messages/BattleMessages.h"
#include "services/messages/MenuMessages.h"
#include "services/shop/CommerceService.h"
#include "services/summon/SummonService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/UnitService.h"
#include "ui/flows/BattleFlowRegistration.h"
#include "ui/flows/HomeAnimationService.h"
#include "ui/handlers/AchievementRoadHandler.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/PrivacyPolicyHandler.h"
#include "ui/handlers/SectionHandler.h"
#include "ui/handlers/ShopHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/debug/DebugWindow.h"
#include "ui/screens/debug/TestWindows.h"
#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeSafeView.h"
#include "ui/screens/menu/AlertWindow.h"
#include "ui/screens/menu/CurrencyTweens.h"
#include "ui/screens/research/ResearchInfo.h"
#include "ui/screens/settings/OutsideViews.h"
#include "ui/screens/settings/SettingsOpener.h"
#include "ui/screens/settings/WebLinks.h"
#include "ui/screens/tutorial/TutorialStepPresenter.h"

namespace Game::App {

namespace {

namespace Services = Game::Services;
namespace Battle = Game::Battle;

} // namespace

// Passes the request on and returns the tracker's answer unchanged. The location is taken by
// value, so it stays in this coroutine's frame until the tracker's task has finished.
Runtime::Task<bool> TrackerBattleStarter::PrepareBattle(Shared::Entities::Game::LocationId location) {
    co_return co_await _tracker.PrepareBattle(location);
}

// The overload for a battle against another player. Its arguments are also held by value across
// the await, so the caller may drop its own copies as soon as it has the task.
Runtime::Task<bool> TrackerBattleStarter::PrepareBattle(std::int32_t opponentId,
                                                        Game::Configs::Player::OpponentLocationId location,
                                                        Game::UI::Handlers::PvpAdditionalData data) {
    co_return co_await _tracker.PrepareBattle(opponentId, location, data);
}

// Adds no checks or timing of its own: the delay, in seconds, and the sound's name go to the audio
// handler as they came. The name is only a view, so the caller's text must last for the whole
// call.
void AudioHandlerSounds::PlaySound(std::string_view type, float delaySeconds) {
    _audio.PlaySound(type, delaySeconds);
}

namespace {
/// The name popup's names and sign-in go to the social-login service.
class FacebookNameChanger final : public Game::UI::Windows::IPlayerNameChanger {
public:
    // Keeps a reference and doesn't own the service, which must outlive this adapter. Both are
    // registered in the main scene's scope.
    explicit FacebookNameChanger(Game::Outside::Social::FacebookService& facebook) : _facebook(facebook) {}
    // The name arrives by value and is moved on, so forwarding it makes no further copy.
    void ChangeName(std::string playerName) override { _facebook.ChangeName(std::move(playerName)); }
    void FbConnect() override { _facebook.FbConnect(); }

private:
    Game::Outside::Social::FacebookService& _facebook;
};
} // namespace

// Only describes the scope; objects made by the scope appear when it is built. A registration
// without a factory leaves it to the container to find the constructor's arguments, while a
// factory spells them out. As names the interface a type is found under, and AsSelf is added where
// the concrete type must be resolvable too.
void ConfigureMainSceneScope(Runtime::ContainerBuilder& builder, MainSceneParts parts) {
    // Views of later screens, and the link from the buttons to the audio handler.
    builder
        .Register<Game::UI::Windows::TutorialStepPresenter>([](Runtime::LifetimeScope& scope) {
            // The director is made with its presenter, so the presenter reaches it when it runs.
            return std::make_unique<Game::UI::Windows::TutorialStepPresenter>(
                scope.Resolve<Game::UI::Windows::UiRoot>(), scope.Resolve<Services::HomeAnimationService>(),
                scope.Loop(), scope.Resolve<Runtime::ISubscriber<Battle::GamePaused>>(),
                scope.Resolve<Runtime::ISubscriber<Battle::LocationBattleOutcome>>(),
                [&scope] { return &scope.Resolve<Services::TutorialService>(); });
        })
        .As<Services::ITutorialPresenter>();
    builder.Register<Game::UI::Windows::Troops::ResearchPopupView>().As<Services::IResearchPopupView>();
    // The project-wide scope binds this same interface to SilentSounds. This registration is what
    // makes buttons audible in the main scene, by way of the audio handler registered below.
    builder.Register<AudioHandlerSounds>().As<Game::UI::IUiSounds>();
    builder.Register<FacebookNameChanger>().As<Game::UI::Windows::IPlayerNameChanger>();
    builder.Register<MainScenePurchaseView>().As<Game::Outside::Purchase::IPurchaseView>();
    builder.Register<Game::UI::Windows::HomeSafeView>().As<Services::IIdleSafeView>();
    builder.Register<Game::UI::Windows::Alert::AlertView>().As<Services::IAlertView>();
    // Screens start battles through IBattleStarter, and the adapter forwards to the tracker, so
    // they needn't know the tracker's type.
    builder.Register<TrackerBattleStarter>().As<Game::UI::Handlers::IBattleStarter>();
    builder.Register<Battle::BattlePublishers>();
    builder.Register<Battle::BattleSetup>();
    builder.Register<Battle::WarfrayAddressableHolder>();
    // The outside SDKs' desktop stand-ins and what the outside services see of the screen.
    builder.Register<mox::platform::ads::DesktopAdSdk>().As<mox::platform::ads::IAdSdk>();
    builder.Register<mox::platform::social::UnavailableSocialSdk>().As<mox::platform::social::ISocialSdk>();
    // One registration serves both names, so code asking for ILocalNotifications and code asking
    // for the concrete type are answered from the same entry.
    builder.Register<mox::platform::notifications::LoggedNotifications>()
        .As<mox::platform::notifications::ILocalNotifications>()
        .AsSelf();
    // The outside services' keys are build settings (see src/CMakeLists.txt).
    builder.RegisterInstance(std::make_shared<Game::Outside::Ads::AdSettings>(Game::Outside::Ads::AdSettings{
        .SdkKey = VARNOX_AD_SDK_KEY, .RewardedAdUnitId = VARNOX_AD_REWARDED_UNIT}));
#ifdef NDEBUG
    // With NDEBUG the settings keep their default member values.
    builder.RegisterInstance(std::make_shared<Game::Outside::Social::SocialSettings>());
#else
    // The braces set the first member by position, not by name, so reordering the members of
    // SocialSettings would change what this switches on.
    builder.RegisterInstance(
        std::make_shared<Game::Outside::Social::SocialSettings>(Game::Outside::Social::SocialSettings{true}));
#endif
    // The web pages live beside the telemetry endpoint ("<web>/proc/").
    builder.Register<Game::UI::Windows::WebLinks>([](Runtime::LifetimeScope& scope) {
        // TelemetrySettings is registered only in the project-wide list, so this lookup relies on
        // the scope having that one as its parent. The view points into the registered settings'
        // string and copies nothing.
        std::string_view base = scope.Resolve<Services::Telemetry::TelemetrySettings>().Url;
        // Undoes the ending added when the telemetry settings were made: "base/proc/" loses its 6
        // last characters and becomes "base". An address without that ending is used as it is, and
        // taking the length from the same text keeps the cut in step with the test.
        if (base.ends_with("/proc/")) base.remove_suffix(std::string_view("/proc/").size());
        return std::make_unique<Game::UI::Windows::WebLinks>(Game::UI::Windows::WebLinks::Under(base));
    });
    builder.Register<Engine::SystemWebBrowser>().As<Engine::IWebBrowser>();
    builder.Register<Game::UI::Windows::RewardedAdScreen>().As<Game::Outside::Ads::IRewardedAdScreen>();
    builder.Register<Game::UI::Windows::AvatarChangeOpener>()
        .As<Game::Outside::Social::IAvatarChangeOpener>();
    builder.Register<Game::UI::Windows::WorldKeyboardShortcuts>()
        .As<Game::Outside::Social::IKeyboardShortcuts>();
    // The top bar's menu button and name, joined to the settings and the social-login service.
    builder.Register<Game::UI::Windows::SettingsOpener>();

    // The main scene's list.
    builder.RegisterMessageBroker<Game::UI::Windows::Debug::CoinsAddWindow::Close>();
    builder.RegisterMessageBroker<Game::UI::Windows::Debug::CoinsAddWindow::AddCoins>();
    builder.RegisterMessageBroker<Battle::TroopPurchase>();
    builder.RegisterMessageBroker<Services::Messages::BattlePlay>();
    // SectionHandler's factory below resolves the publisher for this message and for ShopFocusOn,
    // so both brokers have to be in the list or the handler can't be made.
    builder.RegisterMessageBroker<Game::UI::Handlers::SectionHandler::ExtraToggleOptionsMessage>();
    builder.RegisterMessageBroker<Game::UI::Handlers::SectionHandler::ShopFocusOn>();
    // The social-login service's messages get brokers of their own in this scope, so they end with
    // the main scene along with the service itself.
    builder.RegisterMessageBroker<Game::Outside::Social::FacebookService::NameChange>();
    builder.RegisterMessageBroker<Game::Outside::Social::FacebookService::FacebookLoginSuccess>();
    builder.RegisterMessageBroker<Game::Outside::Social::FacebookService::FacebookLoginFailed>();
    builder.RegisterMessageBroker<Game::Outside::Social::FacebookService::FacebookUserDataUpdated>();
    builder.RegisterMessageBroker<Game::UI::Windows::Troops::DeckSelected>();
    builder.RegisterMessageBroker<Game::UI::Windows::Troops::TroopClickAction>();
    builder.RegisterMessageBroker<Game::UI::Handlers::TroopUpgraded>();
    builder.RegisterMessageBroker<Battle::SpecialAbilityActivated>();
    builder.RegisterMessageBroker<Battle::BaseLevelUpgraded>();
    // The tutorial presenter's factory resolves a subscriber for this message and one for
    // GamePaused, registered further down. Their place in the list doesn't matter to it, but their
    // presence does.
    builder.RegisterMessageBroker<Battle::LocationBattleOutcome>();
    builder.RegisterMessageBroker<Battle::WarfrayStarted>();
    builder.RegisterMessageBroker<Game::UI::Windows::ChapterChanged>();
    builder.RegisterMessageBroker<Game::Outside::Ads::MaxInitDone>();
    builder.RegisterMessageBroker<Game::Outside::Ads::SetATE>();
    builder.RegisterMessageBroker<Services::Audio::OnSoundConfigPlay>();
    builder.RegisterMessageBroker<Services::Audio::OnUISoundStop>();
    builder.RegisterMessageBroker<Services::Audio::OnStopThemeSound>();
    builder.RegisterMessageBroker<Services::Audio::OnStopAllSounds>();
    builder.RegisterMessageBroker<Game::UI::Windows::AchievementRoad::AchievementClaimed>();
    builder.RegisterMessageBroker<Battle::GiveUpGame>();
    builder.RegisterMessageBroker<InAppsInitializedSignal>();
    builder.RegisterMessageBroker<PurchaseExecutedSignal>();
    builder.RegisterInstance(parts.Root);
    // The camera is optional. With a null pointer nothing is registered, so whatever needs a
    // camera can't count on resolving one from this list.
    if (parts.Camera) builder.RegisterInstance(*parts.Camera);
    // Battle commands reach the runner through IBattleCommandListener, while code that drives the
    // simulation can ask for the runner itself.
    builder.Register<Battle::BattleSimulationRunner>().As<Battle::IBattleCommandListener>().AsSelf();
    builder.RegisterMessageBroker<Battle::UnitSpawnMessage>();
    builder.RegisterMessageBroker<Battle::GamePaused>();
    builder.RegisterMessageBroker<Battle::FrameDataMessage>();
    builder.RegisterMessageBroker<Services::TutorialShown>();
    builder.Register<Game::UI::Handlers::PrivacyPolicyHandler>();
    builder.Register<Game::UI::Handlers::HomeHandler>();
    builder.Register<Game::UI::Handlers::ShopHandler>();
    builder.Register<Services::Audio::AudioHandler>();
    // Written as a factory so that each constructor argument is named. TroopsHandler is registered
    // only further down, which works because the lambda runs after the whole list has been
    // collected.
    builder.Register<Game::UI::Handlers::SectionHandler>([](Runtime::LifetimeScope& scope) {
        using Game::UI::Handlers::SectionHandler;
        // Toggling arrives through an asynchronous subscriber, unlike the two plain publishers
        // that follow, so its broker must be an asynchronous one. The finished handler is returned
        // as a unique_ptr, which hands its ownership to the scope.
        return std::make_unique<SectionHandler>(
            scope.Resolve<Game::UI::Windows::UiRoot>(),
            scope.Resolve<Runtime::IAsyncSubscriber<Services::Messages::ToggleSection>>(),
            scope.Resolve<Game::UI::Handlers::TroopsHandler>(),
            scope.Resolve<Runtime::IPublisher<SectionHandler::ExtraToggleOptionsMessage>>(),
            scope.Resolve<Runtime::IPublisher<SectionHandler::ShopFocusOn>>());
    });
    builder.Register<Services::UpdateEnergyService>();
    builder.Register<Game::UI::Handlers::TroopsHandler>();
    builder.Register<Battle::BattleBotRunner>();
    // The battle flow, the post-battle flow and the popup presenter, with what they see through.
    Services::RegisterBattleFlows(builder);
    // The tutorial presenter's factory at the top resolves this service, so removing it here would
    // break the presenter too.
    builder.Register<Services::HomeAnimationService>();
    // Lives with the scene because the view it can show, HomeSafeView, is bound to IIdleSafeView
    // in this scope.
    builder.Register<Services::IdleSafeService>();
    builder.Register<Services::ResearchService>();
    builder.Register<Services::SummonService>();
    builder.Register<Game::UI::Windows::CurrencyTweens>();
    // The presenter gets a callback that resolves this service at the moment it is needed.
    // Resolving it directly in the presenter's factory would close a circle, since each would have
    // to exist before the other.
    builder.Register<Services::TutorialService>();
    builder.Register<Services::UnitService>();
    builder.Register<Game::UI::Handlers::AchievementRoadHandler>();
    builder.Register<Game::Outside::Notifications::NotificationService>();
    // Found both as the core commerce interface and as the concrete type, like the in-app
    // controller below, so core code can stay free of the game's own shop type.
    builder.Register<Game::Outside::Purchase::ShopData>().As<mox::core::commerce::IShopData>().AsSelf();
    builder.Register<Game::Outside::Purchase::PurchaseHandler>();
    builder.Register<Services::CommerceService>();
    builder.Register<Game::Outside::Purchase::InAppPurchaseService>();
    builder.Register<mox::core::commerce::StoreInAppController>()
        .As<mox::core::commerce::IInAppController>()
        .AsSelf();
    builder.Register<Game::Outside::Ads::AdServiceShared>();
    builder.Register<Game::Outside::Ads::AdServiceRewarded>();
    builder.Register<Game::Outside::Ads::AdServiceInterstitial>();
    builder.Register<Game::UI::Handlers::OutOfOffersHandler>();
    builder.Register<Services::OpenVessel::OpenVesselService>();
    // What the developer panel steers: the battle, the bot, the handlers, the save, the wallet.
    builder.Register<Game::UI::Windows::Debug::DebugPanelTargets>()
        .As<Game::UI::Windows::Debug::IDebugPanelTargets>();
    // AlertView is bound to IAlertView near the top of the list, which gives the service a way to
    // the screen without naming a window type.
    builder.Register<Services::AlertService>();
    builder.Register<Game::Outside::Fps::FpsService>();
    // Registered under its concrete type, which is what FacebookNameChanger's constructor takes.
    builder.Register<Game::Outside::Social::FacebookService>();
    builder.Register<Services::ArenaService>();
}

// Creates the scope under the parent, so lookups such as the telemetry settings reach the
// project-wide registrations. The parent must be built first, and the caller holds the returned
// pointer to the scene's scope.
std::shared_ptr<Runtime::LifetimeScope> BuildMainSceneScope(Runtime::LifetimeScope& parent,
                                                            MainSceneParts parts) {
    Runtime::ContainerBuilder builder;
    ConfigureMainSceneScope(builder, parts);
    // The child takes over the builder's registrations; the moved-from builder isn't used again.
    // Factories such as the one for WebLinks can run only from here on, when there is a scope to
    // pass them.
    return parent.CreateChild(std::move(builder));
}

} // namespace Game::App
