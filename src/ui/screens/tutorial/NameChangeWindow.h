#pragma once
/// The popup where a player picks the name others see: first a choice between typing a name and
/// connecting a social account, then the name field with its accept and back buttons. The arena
/// tutorial opens it; closing or accepting it moves that tutorial on, cancelling it stops it.
///
/// A name is 3 to 30 UTF-16 units long; a longer one is cut between characters, never inside one.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "runtime/Subscription.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class AlertService;
class TutorialService;
} // namespace Game::Services

namespace Game::UI::Windows {

/// Where a chosen name goes, and the social account's sign-in. The social-login service does both.
class IPlayerNameChanger {
public:
    virtual ~IPlayerNameChanger() = default;
    virtual void ChangeName(std::string playerName) = 0;
    virtual void FbConnect() = 0;
};

class NameChangeWindow final : public Engine::Component {
public:
    static constexpr std::size_t MaxLength = 30;
    static constexpr std::size_t MinLength = 3;
    static constexpr float AlertSeconds = 3;

    [[nodiscard]] std::string_view TypeName() const override { return "NameChangeWindow"; }
    void Construct(Game::Services::IPopupCommandListener& popupCommandListener,
                   IPlayerNameChanger& nameChanger, Game::Services::TutorialService& tutorialService,
                   Game::Services::AlertService& alertService);

    /// The typing face (true) or the choosing face (false), with an empty field either way.
    void ShowNameChange(bool state);
    /// Keeps what was typed, cut to MaxLength units, and shows it in the field.
    void OnNameChanged(const std::string& playerName);
    /// Takes a name of at least MinLength units and closes; a shorter one gets a red alert.
    void OnNameAccept();
    void OnFacebookConnect();
    /// Closes and moves the arena tutorial on.
    void ClosePopup();
    /// Closes and stops the arena tutorial.
    void CancelPopup();

    [[nodiscard]] const std::string& PlayerName() const noexcept { return _playerName; }
    /// The alert for a name that is too short.
    [[nodiscard]] static std::string TooShortText();

    Engine::Ref<CustomButton> ChangeNameButton;
    Engine::Ref<CustomButton> FacebookButton;
    Engine::Ref<CustomButton> ClosePopupButton;
    Engine::Ref<CustomButton> AcceptButton;
    Engine::Ref<CustomButton> CloseNameButton;
    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::SceneObject> NameChangePanel;
    Engine::Ref<Engine::InputField> NameInput;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Close(bool advanceTutorial);
    void ClearName();

    Game::Services::IPopupCommandListener* _popupCommandListener = nullptr;
    IPlayerNameChanger* _nameChanger = nullptr;
    Game::Services::TutorialService* _tutorialService = nullptr;
    Game::Services::AlertService* _alertService = nullptr;
    std::string _playerName;
    Runtime::DisposableBag _subscriptions;
};

} // namespace Game::UI::Windows
