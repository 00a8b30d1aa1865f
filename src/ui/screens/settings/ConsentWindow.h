#pragma once
/// The consent popup: the analytics and advertising consents the player agreed to with the privacy
/// policy, which they may switch off here. Toggling only edits the choice; Accept stores both in
/// the record and saves it at once. Accepting with a consent refused keeps the popup open behind a
/// warning; closing without accepting forgets the toggles.
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "playerdata/PlayerDataStore.h"
#include "services/privacy/PrivacyPolicyService.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class IPopupCommandListener;
}

namespace Game::UI::Windows {

class ConsentWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ConsentWindow"; }
    void Construct(Game::Services::PlayerData::PlayerDataStore& playerDataStore,
                   Game::Services::IPlayerDataSaver& playerDataService,
                   Game::Services::IPopupCommandListener& popupCommandListener) {
        _playerDataStore = &playerDataStore;
        _playerDataService = &playerDataService;
        _popupCommandListener = &popupCommandListener;
    }

    /// The choices become the saved consents; both switches show them.
    void SetState();
    void ToggleAnalytics();
    void ToggleAdvertising();
    /// Stores both choices and saves; closes when both are given, else shows the warning.
    void OnAccept();
    /// Forgets the toggles and closes.
    void OnCloseClicked();
    void ClosePopup();

    bool Analytics = false;
    bool Advertising = false;

    Engine::Ref<CustomButton> Accept;
    Engine::Ref<CustomButton> Close;
    Engine::Ref<CustomButton> AnalyticsButton;
    Engine::Ref<CustomButton> AdvertisingButton;
    Engine::Ref<Engine::SceneObject> ConsentWarningWindow;
    Engine::Ref<CustomButton> ConsentWarningAccept;
    Engine::Ref<CustomButton> ConsentWarningClose;
    Engine::Ref<Common::SwitchItem> AdvertisingSwitch;
    Engine::Ref<Common::SwitchItem> AnalyticsSwitch;
    Engine::Ref<Engine::ClipPlayer> Animation;

    /// The scene fields: `accept`, `close`, `analytics`, `advertising`, `consentWarningWindow`,
    /// `consentWarningAccept`, `consentWarningClose`, `advertisingSwitch`, `analyticsSwitch`,
    /// `animation`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Shared::Entities::PlayerData::Stats* LiveStats() const;
    void ShowSwitches();

    Game::Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Game::Services::IPlayerDataSaver* _playerDataService = nullptr;
    Game::Services::IPopupCommandListener* _popupCommandListener = nullptr;
};

} // namespace Game::UI::Windows
