#pragma once
/// The main scene's scope, a child of the project-wide one: the main scene's message brokers, the
/// window registry and the battle camera placed in the scene, and the main scene's services in
/// the order that decides their initialise and tick steps. It is built while the main scene loads,
/// before any of the scene's components wakes, and ends with the main scene.
///
/// Views that the services drive and that no screen of the game provides yet stand in as named
/// do-nothing adapters (see below), so the services run as they will with the real views.
#include <memory>

#include "runtime/Container.h"
#include "services/alerts/AlertService.h"
#include "services/idle/IdleSafeService.h"
#include "services/research/ResearchService.h"
#include "services/tutorial/TutorialPresenter.h"
#include "services/tutorial/TutorialService.h"
#include "ui/framework/widgets/IUiSounds.h"
#include "ui/handlers/HomeHandler.h"

namespace Game::Battle {
class WarfrayCamera;
class WarfrayTracker;
} // namespace Game::Battle
namespace Game::UI::Windows {
class UiRoot;
}
namespace Game::Services::Audio {
class AudioHandler;
}

namespace Game::App {

/// How the home handler starts a battle: through the battle flow.
class TrackerBattleStarter final : public Game::UI::Handlers::IBattleStarter {
public:
    explicit TrackerBattleStarter(Game::Battle::WarfrayTracker& tracker) : _tracker(tracker) {}
    Runtime::Task<bool> PrepareBattle(Shared::Entities::Game::LocationId location) override;
    Runtime::Task<bool> PrepareBattle(std::int32_t opponentId,
                                      Game::Configs::Player::OpponentLocationId location,
                                      Game::UI::Handlers::PvpAdditionalData data) override;

private:
    Game::Battle::WarfrayTracker& _tracker;
};

/// The buttons' sounds through the main scene's audio handler.
class AudioHandlerSounds final : public Game::UI::IUiSounds {
public:
    explicit AudioHandlerSounds(Game::Services::Audio::AudioHandler& audio) : _audio(audio) {}
    void PlaySound(std::string_view type, float delaySeconds) override;

private:
    Game::Services::Audio::AudioHandler& _audio;
};

/// The scene's objects that the scope registers; found in the loaded main scene.
struct MainSceneParts {
    Game::UI::Windows::UiRoot& Root;
    Game::Battle::WarfrayCamera* Camera = nullptr;
};

/// Fills `builder` with the main scene's registrations.
void ConfigureMainSceneScope(Runtime::ContainerBuilder& builder, MainSceneParts parts);

/// The built child scope of `parent`; its initialise steps have run.
std::shared_ptr<Runtime::LifetimeScope> BuildMainSceneScope(Runtime::LifetimeScope& parent,
                                                            MainSceneParts parts);

} // namespace Game::App
