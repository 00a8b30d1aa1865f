#include "app/MainSceneScope.h"

#include "battle/presentation/WarfrayAddressableHolder.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/flow/WarfrayTracker.h"
#include "battle/runner/BattleBotRunner.h"
#include "battle/runner/BattleRunnerMessages.h"
#include "battle/runner/BattleSetup.h"
#include "battle/runner/BattleSimulationRunner.h"
#include "online/shared/OpenVesselService.h"
#include "services/arena/ArenaService.h"
#include "services/audio/AudioHandler.h"
#include "services/audio/SoundMessages.h"
#include "services/energy/UpdateEnergyService.h"
#include "services/messages/BattleMessages.h"
#include "services/messages/MenuMessages.h"
#include "services/summon/SummonService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/UnitService.h"
#include "ui/flows/BattleFlowRegistration.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/handlers/SectionHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeSafeView.h"
#include "ui/screens/menu/AlertWindow.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::App {

namespace {

namespace Services = Game::Services;
namespace Battle = Game::Battle;

} // namespace

Runtime::Task<std::unique_ptr<Services::IPreparedTutorialStep>>
NoTutorialOverlay::PrepareStep(Game::Configs::Tutorial::TutorialStep /*step*/) {
    auto& tutorials = _scope.Resolve<Services::TutorialService>();
    Runtime::Forget(CompleteNextFrame(_scope.Loop(), tutorials, tutorials.ActiveTutorial()));
    co_return nullptr;
}

Runtime::Task<> NoTutorialOverlay::CompleteNextFrame(Runtime::FrameLoop& loop,
                                                     Services::TutorialService& tutorials,
                                                     std::string tutorial) {
    co_await loop.NextFrame();
    tutorials.ForceCompleteTutorial(tutorial);
}

Runtime::Task<> NoTutorialOverlay::RunAction(std::string /*key*/) { co_return; }

Runtime::Task<> NoResearchPopup::Obtain() { co_return; }

Runtime::Task<bool> TrackerBattleStarter::PrepareBattle(Shared::Entities::Game::LocationId location) {
    co_return co_await _tracker.PrepareBattle(location);
}

Runtime::Task<bool> TrackerBattleStarter::PrepareBattle(std::int32_t opponentId,
                                                        Game::Configs::Player::OpponentLocationId location,
                                                        Game::UI::Handlers::PvpAdditionalData data) {
    co_return co_await _tracker.PrepareBattle(opponentId, location, data);
}

void AudioHandlerSounds::PlaySound(std::string_view type, float delaySeconds) {
    _audio.PlaySound(type, delaySeconds);
}

void ConfigureMainSceneScope(Runtime::ContainerBuilder& builder, MainSceneParts parts) {
    // Views of later screens, and the link from the buttons to the audio handler.
    builder
        .Register<NoTutorialOverlay>(
            [](Runtime::LifetimeScope& scope) { return std::make_unique<NoTutorialOverlay>(scope); })
        .As<Services::ITutorialPresenter>();
    builder.Register<NoResearchPopup>().As<Services::IResearchPopupView>();
    builder.Register<AudioHandlerSounds>().As<Game::UI::IUiSounds>();
    builder.Register<Game::UI::Windows::HomeSafeView>().As<Services::IIdleSafeView>();
    builder.Register<Game::UI::Windows::Alert::AlertView>().As<Services::IAlertView>();
    builder.Register<TrackerBattleStarter>().As<Game::UI::Handlers::IBattleStarter>();
    builder.Register<Battle::BattlePublishers>();
    builder.Register<Battle::BattleSetup>();
    builder.Register<Battle::WarfrayAddressableHolder>();

    // The main scene's list.
    builder.RegisterMessageBroker<Battle::TroopPurchase>();
    builder.RegisterMessageBroker<Services::Messages::BattlePlay>();
    builder.RegisterMessageBroker<Game::UI::Handlers::SectionHandler::ExtraToggleOptionsMessage>();
    builder.RegisterMessageBroker<Game::UI::Handlers::SectionHandler::ShopFocusOn>();
    builder.RegisterMessageBroker<Battle::SpecialAbilityActivated>();
    builder.RegisterMessageBroker<Battle::BaseLevelUpgraded>();
    builder.RegisterMessageBroker<Battle::LocationBattleOutcome>();
    builder.RegisterMessageBroker<Battle::WarfrayStarted>();
    builder.RegisterMessageBroker<Game::UI::Windows::ChapterChanged>();
    builder.RegisterMessageBroker<Services::Audio::OnSoundConfigPlay>();
    builder.RegisterMessageBroker<Services::Audio::OnUISoundStop>();
    builder.RegisterMessageBroker<Services::Audio::OnStopThemeSound>();
    builder.RegisterMessageBroker<Services::Audio::OnStopAllSounds>();
    builder.RegisterMessageBroker<Battle::GiveUpGame>();
    builder.RegisterInstance(parts.Root);
    if (parts.Camera) builder.RegisterInstance(*parts.Camera);
    builder.Register<Battle::BattleSimulationRunner>().As<Battle::IBattleCommandListener>().AsSelf();
    builder.RegisterMessageBroker<Battle::UnitSpawnMessage>();
    builder.RegisterMessageBroker<Battle::GamePaused>();
    builder.RegisterMessageBroker<Battle::FrameDataMessage>();
    builder.RegisterMessageBroker<Services::TutorialShown>();
    builder.Register<Game::UI::Handlers::HomeHandler>();
    builder.Register<Services::Audio::AudioHandler>();
    builder.Register<Game::UI::Handlers::SectionHandler>();
    builder.Register<Services::UpdateEnergyService>();
    builder.Register<Battle::BattleBotRunner>();
    // The battle flow, the post-battle flow and the popup presenter, with what they see through.
    Services::RegisterBattleFlows(builder);
    builder.Register<Services::IdleSafeService>();
    builder.Register<Services::ResearchService>();
    builder.Register<Services::SummonService>();
    builder.Register<Game::UI::Windows::CurrencyTweens>();
    builder.Register<Services::TutorialService>();
    builder.Register<Services::UnitService>();
    builder.Register<Services::OpenVessel::OpenVesselService>();
    builder.Register<Services::AlertService>();
    builder.Register<Services::ArenaService>();
}

std::shared_ptr<Runtime::LifetimeScope> BuildMainSceneScope(Runtime::LifetimeScope& parent,
                                                            MainSceneParts parts) {
    Runtime::ContainerBuilder builder;
    ConfigureMainSceneScope(builder, parts);
    return parent.CreateChild(std::move(builder));
}

} // namespace Game::App
