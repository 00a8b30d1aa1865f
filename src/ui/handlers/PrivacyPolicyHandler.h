#pragma once
/// Asks a new player to agree to the privacy policy before anything else happens in the menu, and
/// starts the first tutorial once they agree. The popup comes on every load of the main scene
/// while the record lacks the agreement; it closes only by agreeing. On a first start it waits for
/// the intro story to be told: agreeing starts the welcome tutorial, whose step lets only its own
/// button answer, so an agreement while the story is still coming or on screen would leave the
/// story's buttons dead. A main-scene singleton whose initialise step runs before the tutorial
/// director's, so on both messages it is heard first.
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"
#include "services/privacy/PrivacyPolicyService.h"
#include "services/tutorial/TutorialService.h"
#include "ui/flows/IPopupCommandListener.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Handlers {

class HomeHandler;

class PrivacyPolicyHandler final : public Runtime::IInitializable {
public:
    PrivacyPolicyHandler(Runtime::ISubscriber<Services::Messages::PrivacyPolicyAgree>& agreeSubscriber,
                         Runtime::ISubscriber<Services::Messages::MainSceneLoaded>& sceneLoadedSubscriber,
                         Windows::UiRoot& uiRoot, Services::PrivacyPolicyService& privacyPolicyService,
                         Services::TutorialService& tutorialService,
                         Services::IPopupCommandListener& popupCommandListener,
                         Services::PlayerData::PlayerDataStore& playerDataStore, HomeHandler& homeHandler,
                         Runtime::FrameLoop& loop);

    /// Hears the main scene's load and the agreement for the life of the scope.
    void Initialize() override;

    /// Opens the popup unless the record holds the agreement, once the intro story is over.
    Runtime::Task<> Handler();
    /// Records the consent, saves, and starts the welcome tutorial.
    void OnAgreeToPrivacyPolicy(const Services::Messages::PrivacyPolicyAgree& message);

private:
    Runtime::ISubscriber<Services::Messages::PrivacyPolicyAgree>& _agreeSubscriber;
    Runtime::ISubscriber<Services::Messages::MainSceneLoaded>& _sceneLoadedSubscriber;
    Windows::UiRoot& _uiRoot;
    Services::PrivacyPolicyService& _privacyPolicyService;
    Services::TutorialService& _tutorialService;
    Services::IPopupCommandListener& _popupCommandListener;
    Services::PlayerData::PlayerDataStore& _playerDataStore;
    HomeHandler& _homeHandler;
    Runtime::FrameLoop& _loop;
    Runtime::DisposableBag _subscriptions;
    Runtime::TaskGroup _opening;
};

} // namespace Game::UI::Handlers
