/*
 * Holds the agreement popup back until the intro story is over, and turns the player's agreement
 * into a stored consent followed by the welcome tutorial. The scene's load starts a task that may
 * wait over many frames, while the agreement arrives later as its own message and is handled in
 * one go. The player record decides whether the popup is needed at all.
 */
#include "ui/handlers/PrivacyPolicyHandler.h"

#include "ui/handlers/HomeHandler.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Handlers {

PrivacyPolicyHandler::PrivacyPolicyHandler(
    Runtime::ISubscriber<Services::Messages::PrivacyPolicyAgree>& agreeSubscriber,
    Runtime::ISubscriber<Services::Messages::MainSceneLoaded>& sceneLoadedSubscriber, Windows::UiRoot& uiRoot,
    Services::PrivacyPolicyService& privacyPolicyService, Services::TutorialService& tutorialService,
    Services::IPopupCommandListener& popupCommandListener,
    Services::PlayerData::PlayerDataStore& playerDataStore, HomeHandler& homeHandler,
    Runtime::FrameLoop& loop)
    : _agreeSubscriber(agreeSubscriber),
      _sceneLoadedSubscriber(sceneLoadedSubscriber),
      _uiRoot(uiRoot),
      _privacyPolicyService(privacyPolicyService),
      _tutorialService(tutorialService),
      _popupCommandListener(popupCommandListener),
      _playerDataStore(playerDataStore),
      _homeHandler(homeHandler),
      _loop(loop) {}

void PrivacyPolicyHandler::Initialize() {
    // The callback returns at once; the waiting task is kept in the member group, since it uses
    // this handler after each wait.
    _subscriptions.Add(_sceneLoadedSubscriber.Subscribe(
        [this](const Services::Messages::MainSceneLoaded&) { _opening.Forget(Handler()); }));
    _subscriptions.Add(_agreeSubscriber.Subscribe(
        [this](const Services::Messages::PrivacyPolicyAgree& message) { OnAgreeToPrivacyPolicy(message); }));
}

Runtime::Task<> PrivacyPolicyHandler::Handler() {
    const auto& record = _playerDataStore.PlayerData();
    // A missing record or missing stats counts as not agreed, so the popup still comes. Players
    // who agreed leave here, before the wait for the story.
    if (record && record->Stats && record->Stats->PrivacyPolicyAccepted) co_return;
    // The story comes first and the popup after it, whatever frames their windows load in: the
    // agreement, and the welcome it starts, must find the story behind the player.
    co_await _loop.WaitWhile([this] { return _homeHandler.IsIntroStoryDue(); });
    // Requested only after the wait, so this handler does not load the window while the story is
    // due.
    Engine::Ref<Windows::PrivacyPolicyWindow> popup = co_await _uiRoot.PrivacyPolicy.GetAsync();
    _popupCommandListener.OpenPopup(popup);
}

void PrivacyPolicyHandler::OnAgreeToPrivacyPolicy(const Services::Messages::PrivacyPolicyAgree& /*message*/) {
    // The consent is recorded before the tutorial is tried, so the tutorial never starts ahead of
    // it.
    _privacyPolicyService.AcceptPrivacyPolicy();
    _tutorialService.TryShowTutorial(Services::Tutorials::Welcome, false);
}

} // namespace Game::UI::Handlers
