/*
 * Drives the settings popup and the provider rows. Construct must come before Awake, which binds
 * the buttons to the services it was given. SetUp may run earlier, as it only touches the switches
 * and label, and OnEnable writes the player id again for that case. The consent and support
 * windows are fetched from the UiRoot on demand by coroutines that the button handlers start and
 * don't wait for.
 */
#include "ui/screens/settings/SettingsWindow.h"

#include <stdexcept>

#include "services/audio/AudioHandler.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows {

void SettingsWindow::Construct(Game::Services::Audio::AudioHandler& audioHandler, UiRoot& uiRoot,
                               mox::core::commerce::IInAppController& inAppController,
                               Game::Services::IPopupCommandListener& popupCommandListener,
                               Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                               Engine::IWebBrowser& browser, const WebLinks& links) {
    // The services are kept as plain pointers and not owned, so they must outlive the window; the
    // links are copied.
    _audioHandler = &audioHandler;
    _uiRoot = &uiRoot;
    _inAppController = &inAppController;
    _popupCommandListener = &popupCommandListener;
    _playerDataStore = &playerDataStore;
    _browser = &browser;
    _links = links;
}

void SettingsWindow::Awake() {
    // Construct sets all the pointers together, so this one check covers the handlers below that
    // use _audioHandler and _inAppController without testing them.
    if (!_audioHandler) throw std::logic_error("SettingsWindow woke before it was injected");
    if (Music) Music->OnClick().AddPermanent([this] { ToggleMusic(); });
    if (Sounds) Sounds->OnClick().AddPermanent([this] { ToggleSounds(); });
    if (Close) Close->OnClick().AddPermanent([this] { ClosePopup(); });
    if (Terms) Terms->OnClick().AddPermanent([this] { OpenTerms(); });
    if (Restore) Restore->OnClick().AddPermanent([this] { _inAppController->RestorePurchases(); });
    if (Privacy)
        Privacy->OnClick().AddPermanent([this] {
            Runtime::Forget(OpenConsent());
            ClosePopup();
        });
    if (Support)
        Support->OnClick().AddPermanent([this] {
            Runtime::Forget(OpenSupport());
            // Straight off, not through the presenter: the support form takes its place silently.
            TrySetActive(&Owner(), false);
        });
}

void SettingsWindow::OnEnable() {
    if (Animation) Animation->Play();
    // The first opening sets the popup up before it has woken and been given the record.
    SetUserId();
}

void SettingsWindow::SetUp(bool music, bool sound) {
    SetMusic(music);
    SetSounds(sound);
    SetUserId();
}

void SettingsWindow::SetMusic(bool state) {
    if (MusicSwitch) MusicSwitch->SetSwitch(state);
}

void SettingsWindow::SetSounds(bool state) {
    if (SoundSwitch) SoundSwitch->SetSwitch(state);
}

void SettingsWindow::SetUserId() {
    // The store, the record, its Identity and the PlayerId can each be absent, so they are tested
    // in that order before the id is read.
    const auto* record = _playerDataStore ? _playerDataStore->PlayerData().get() : nullptr;
    if (record && record->Identity && record->Identity->PlayerId)
        TrySetText(UserId, *record->Identity->PlayerId);
}

// The switch shows the state the audio handler returns; the window keeps no flag of its own that
// could drift from it.
void SettingsWindow::ToggleMusic() { SetMusic(_audioHandler->ToggleMusicState()); }

void SettingsWindow::ToggleSounds() { SetSounds(_audioHandler->ToggleSoundState()); }

void SettingsWindow::ClosePopup() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(Engine::Ref<Engine::Component>(this));
}

void SettingsWindow::OpenTerms() {
    if (_browser) _browser->OpenUrl(_links.PrivacyUrl);
}

Runtime::Task<> SettingsWindow::OpenConsent() {
    if (!_uiRoot) throw std::logic_error("SettingsWindow was used before it was injected");
    // Set in Construct along with _uiRoot, so the check above covers it too. Taking the reference
    // before the wait means the code after it doesn't touch this window, which the Privacy button
    // closes in the same click.
    Game::Services::IPopupCommandListener& popups = *_popupCommandListener;
    Engine::Ref<ConsentWindow> consent = co_await _uiRoot->Consent.GetAsync();
    if (!consent) co_return;
    // Loads the stored consents into the popup before it is presented, dropping toggles left from
    // earlier.
    consent->SetState();
    popups.OpenPopup(Engine::Ref<Engine::Component>(consent.Get()));
}

Runtime::Task<> SettingsWindow::OpenSupport() {
    if (!_uiRoot) throw std::logic_error("SettingsWindow was used before it was injected");
    Engine::Ref<SupportWindow> support = co_await _uiRoot->Support.GetAsync();
    // Activated directly, matching the Support button, which hides the settings without the popup
    // listener.
    if (support) TrySetActive(&support->Owner(), true);
}

void SettingsWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SettingsWindow>("SettingsWindow", [](Engine::FieldList<SettingsWindow>& f) {
        f.Add("support", &SettingsWindow::Support);
        f.Add("privacy", &SettingsWindow::Privacy);
        f.Add("terms", &SettingsWindow::Terms);
        f.Add("restore", &SettingsWindow::Restore);
        f.Add("music", &SettingsWindow::Music);
        f.Add("sounds", &SettingsWindow::Sounds);
        f.Add("close", &SettingsWindow::Close);
        f.Add("musicSwitch", &SettingsWindow::MusicSwitch);
        f.Add("soundSwitch", &SettingsWindow::SoundSwitch);
        f.Add("userId", &SettingsWindow::UserId);
        f.Add("animation", &SettingsWindow::Animation);
    });
}

void PrivacyRow::Awake() {
    // Written once on waking, so a later change to ProviderText doesn't reach the label.
    TrySetText(Provider, ProviderText);
    if (Button)
        Button->OnClick().AddPermanent([this] {
            // LinkText, by contrast, is read at each click. Without a browser the click does
            // nothing.
            if (_browser) _browser->OpenUrl(LinkText);
        });
}

void PrivacyRow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<PrivacyRow>("PrivacyRow", [](Engine::FieldList<PrivacyRow>& f) {
        f.Add("button", &PrivacyRow::Button);
        f.Add("provider", &PrivacyRow::Provider);
        f.Add("providerText", &PrivacyRow::ProviderText);
        f.Add("linkText", &PrivacyRow::LinkText);
    });
}

} // namespace Game::UI::Windows
