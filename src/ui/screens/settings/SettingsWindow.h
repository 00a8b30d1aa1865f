#pragma once
/// The settings popup, opened from the top bar's menu button: music and sound switches, the
/// player's id, restoring store purchases, the privacy-policy page, and the ways on to the consent
/// popup and the support form. The audio switches change the live record at once; the next save
/// keeps them.
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/app/WebBrowser.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Task.h"
#include "services/store/StoreCommerce.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/settings/WebLinks.h"

namespace Game::Services {
class IPopupCommandListener;
namespace Audio {
class AudioHandler;
}
} // namespace Game::Services

namespace Game::UI::Windows {

class UiRoot;

class SettingsWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "SettingsWindow"; }
    void Construct(Game::Services::Audio::AudioHandler& audioHandler, UiRoot& uiRoot,
                   mox::core::commerce::IInAppController& inAppController,
                   Game::Services::IPopupCommandListener& popupCommandListener,
                   Game::Services::PlayerData::PlayerDataStore& playerDataStore, Engine::IWebBrowser& browser,
                   const WebLinks& links);

    /// The switches as saved, and the player's id.
    void SetUp(bool music, bool sound);
    void SetMusic(bool state);
    void SetSounds(bool state);
    /// Writes the live record's player id; a missing id leaves the label as it was.
    void SetUserId();
    void ToggleMusic();
    void ToggleSounds();
    void ClosePopup();
    /// The privacy-policy page in the system browser.
    void OpenTerms();
    Runtime::Task<> OpenConsent();
    Runtime::Task<> OpenSupport();

    Engine::Ref<CustomButton> Support;
    Engine::Ref<CustomButton> Privacy;
    Engine::Ref<CustomButton> Terms;
    Engine::Ref<CustomButton> Restore;
    Engine::Ref<CustomButton> Music;
    Engine::Ref<CustomButton> Sounds;
    Engine::Ref<CustomButton> Close;
    Engine::Ref<Common::SwitchItem> MusicSwitch;
    Engine::Ref<Common::SwitchItem> SoundSwitch;
    Engine::Ref<Engine::Label> UserId;
    Engine::Ref<Engine::ClipPlayer> Animation;

    /// The scene fields: buttons `support`, `privacy`, `terms`, `restore`, `music`, `sounds`,
    /// `close`; switches `musicSwitch`, `soundSwitch`; label `userId`; clip player `animation`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Game::Services::Audio::AudioHandler* _audioHandler = nullptr;
    UiRoot* _uiRoot = nullptr;
    mox::core::commerce::IInAppController* _inAppController = nullptr;
    Game::Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Game::Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Engine::IWebBrowser* _browser = nullptr;
    WebLinks _links;
};

/// One provider's row in a popup: its name, and a button that opens its page.
class PrivacyRow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "PrivacyRow"; }
    void Construct(Engine::IWebBrowser& browser) { _browser = &browser; }

    Engine::Ref<CustomButton> Button;
    Engine::Ref<Engine::Label> Provider;
    std::string ProviderText;
    std::string LinkText;

    /// The scene fields: `button`, `provider`, `providerText`, `linkText`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::IWebBrowser* _browser = nullptr;
};

} // namespace Game::UI::Windows
