#pragma once
/// Joins the top bar to the settings: its menu button opens the settings popup with the saved
/// audio switches, and the player's name beside the portrait follows every announced name
/// change. The button is bound once the main scene has loaded, when the top bar is there.
#include <vector>

#include "online/shared/MenuMessages.h"
#include "outside/social/FacebookService.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"

namespace Game::Services {
class IPopupCommandListener;
namespace Audio {
class AudioHandler;
}
} // namespace Game::Services

namespace Game::UI::Windows {

class UiRoot;

class SettingsOpener final : public Runtime::IInitializable {
public:
    SettingsOpener(UiRoot& uiRoot, Game::Services::Audio::AudioHandler& audioHandler,
                   Game::Services::IPopupCommandListener& popupCommandListener,
                   Runtime::ISubscriber<Outside::Social::FacebookService::NameChange>& nameChanges,
                   Runtime::ISubscriber<Game::Services::Menu::MainSceneLoaded>& mainSceneLoaded)
        : _uiRoot(uiRoot),
          _audioHandler(audioHandler),
          _popupCommandListener(popupCommandListener),
          _nameChanges(nameChanges),
          _mainSceneLoaded(mainSceneLoaded) {}

    void Initialize() override;
    /// The settings popup, loaded on first use, set to the saved switches and opened.
    Runtime::Task<> OpenSettings();

private:
    void BindMenuButton();

    UiRoot& _uiRoot;
    Game::Services::Audio::AudioHandler& _audioHandler;
    Game::Services::IPopupCommandListener& _popupCommandListener;
    Runtime::ISubscriber<Outside::Social::FacebookService::NameChange>& _nameChanges;
    Runtime::ISubscriber<Game::Services::Menu::MainSceneLoaded>& _mainSceneLoaded;
    std::vector<Runtime::Subscription> _subscriptions;
    bool _bound = false;
};

} // namespace Game::UI::Windows
