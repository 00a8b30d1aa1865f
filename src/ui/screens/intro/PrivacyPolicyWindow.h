#pragma once
/// The privacy popup a new player sees before anything else in the menu: the policy's title,
/// a short summary and one button to agree. Agreeing is the only way to close it.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/messages/MenuMessages.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Windows {

class PrivacyPolicyWindow final : public Engine::Component {
public:
    using Agree = Game::Services::Messages::PrivacyPolicyAgree;

    [[nodiscard]] std::string_view TypeName() const override { return "PrivacyPolicyWindow"; }
    void Construct(Runtime::IPublisher<Agree>& agreePublisher,
                   Game::Services::IPopupCommandListener& popupCommandListener) {
        _agreePublisher = &agreePublisher;
        _popupCommandListener = &popupCommandListener;
    }

    /// Announces the agreement, then closes the popup.
    void OnAgree();

    // The texts are the template's own; the code never writes them.
    Engine::Ref<Engine::Label> Header;
    Engine::Ref<Engine::Label> SubHeader;
    Engine::Ref<Engine::Label> PrivacyText;
    Engine::Ref<CustomButton> AgreeButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Runtime::IPublisher<Agree>* _agreePublisher = nullptr;
    Game::Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Runtime::Subscription _agree;
};

} // namespace Game::UI::Windows
