/*
 * Waits for messages and acts on the top bar when they come: a name change updates the avatar
 * data, and the loaded main scene binds the menu button.
 */
#include "ui/screens/settings/SettingsOpener.h"

#include "services/audio/AudioHandler.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

void SettingsOpener::Initialize() {
    _subscriptions.push_back(
        _nameChanges.Subscribe([this](const Outside::Social::FacebookService::NameChange& change) {
            if (HudWindow* hud = _uiRoot.Hud.GetAsync().Result().Get()) hud->SetAvatarData(change.Name);
        }));
    _subscriptions.push_back(_mainSceneLoaded.Subscribe(
        [this](const Game::Services::Menu::MainSceneLoaded&) { BindMenuButton(); }));
}

void SettingsOpener::BindMenuButton() {
    // The message may come again, and a second permanent handler would open the settings twice per
    // tap. The flag is set only once a button was found, so a failed try is repeated at the next
    // message.
    if (_bound) return;
    HudWindow* hud = _uiRoot.Hud.GetAsync().Result().Get();
    CustomButton* button = hud ? hud->MenuButton().Get() : nullptr;
    if (!button) return;
    _bound = true;
    button->OnClick().AddPermanent([this] { Runtime::Forget(OpenSettings()); });
}

Runtime::Task<> SettingsOpener::OpenSettings() {
    Game::Services::Audio::AudioHandler& audio = _audioHandler;
    Game::Services::IPopupCommandListener& popups = _popupCommandListener;
    Engine::Ref<SettingsWindow> settings = co_await _uiRoot.Settings.GetAsync();
    if (!settings) co_return;
    // The switches are set before the popup is shown.
    settings->SetUp(audio.GetMusicSettingState(), audio.GetSoundSettingState());
    popups.OpenPopup(Engine::Ref<Engine::Component>(settings.Get()));
}

} // namespace Game::UI::Windows
