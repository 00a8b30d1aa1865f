/*
 * Turns a click on the agree button into a published agreement followed by a request to close the
 * popup. Awake ties the button to OnAgree through a subscription that the window keeps, and
 * Construct must have supplied both the publisher and the popup listener before the first click.
 */
#include "ui/screens/intro/PrivacyPolicyWindow.h"

#include <stdexcept>

namespace Game::UI::Windows {

void PrivacyPolicyWindow::Awake() {
    if (CustomButton* button = AgreeButton.Get()) _agree = button->OnClick().Subscribe([this] { OnAgree(); });
}

void PrivacyPolicyWindow::OnAgree() {
    // Both pointers are tested before either is used, so a window lacking one throws without
    // announcing an agreement.
    if (!_agreePublisher || !_popupCommandListener)
        throw std::logic_error("PrivacyPolicyWindow was not given its collaborators");
    // Before closing: the handler records the consent while the popup is still the one on screen.
    _agreePublisher->Publish({});
    _popupCommandListener->ClosePopup(this);
}

void PrivacyPolicyWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<PrivacyPolicyWindow>("PrivacyPolicyWindow",
                                           [](Engine::FieldList<PrivacyPolicyWindow>& f) {
                                               f.Add("header", &PrivacyPolicyWindow::Header);
                                               f.Add("subHeader", &PrivacyPolicyWindow::SubHeader);
                                               f.Add("privacyText", &PrivacyPolicyWindow::PrivacyText);
                                               f.Add("agree", &PrivacyPolicyWindow::AgreeButton);
                                           });
}

} // namespace Game::UI::Windows
