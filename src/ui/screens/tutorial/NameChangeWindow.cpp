/*
 * Runs the two faces of the name popup and turns its button clicks into calls on the name changer,
 * the alerts, the popup listener and the tutorial. Typed text flows through OnNameChanged into
 * _playerName, the copy that OnNameAccept measures and sends. Accepting and cancelling both end in
 * Close and differ there only in what becomes of the arena tutorial. Construct must come before
 * either, since both throw std::logic_error without their collaborators.
 */
#include "ui/screens/tutorial/NameChangeWindow.h"

#include <stdexcept>

#include "core/Utf16.h"
#include "services/alerts/AlertService.h"
#include "services/tutorial/TutorialService.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

// Keeps plain pointers and takes no ownership, so all four objects must outlive the window.
void NameChangeWindow::Construct(Game::Services::IPopupCommandListener& popupCommandListener,
                                 IPlayerNameChanger& nameChanger,
                                 Game::Services::TutorialService& tutorialService,
                                 Game::Services::AlertService& alertService) {
    _popupCommandListener = &popupCommandListener;
    _nameChanger = &nameChanger;
    _tutorialService = &tutorialService;
    _alertService = &alertService;
}

void NameChangeWindow::Awake() {
    // A button the template leaves out is skipped, so a layout may lack some of them.
    const auto bind = [this](const Engine::Ref<CustomButton>& button, auto handler) {
        if (CustomButton* found = button.Get()) _subscriptions.Add(found->OnClick().Subscribe(handler));
    };
    bind(ClosePopupButton, [this] { CancelPopup(); });
    bind(AcceptButton, [this] { OnNameAccept(); });
    bind(FacebookButton, [this] { OnFacebookConnect(); });
    bind(CloseNameButton, [this] { ShowNameChange(false); });
    bind(ChangeNameButton, [this] { ShowNameChange(true); });
    if (Engine::InputField* input = NameInput.Get())
        _subscriptions.Add(
            input->ValueChanged.Subscribe([this](const std::string& text) { OnNameChanged(text); }));
}

void NameChangeWindow::OnEnable() { ShowNameChange(false); }

void NameChangeWindow::ClearName() {
    _playerName.clear();
    // A field that is already empty is not written, which spares a needless change event.
    if (Engine::InputField* input = NameInput.Get(); input && !input->Text().empty()) input->SetText("");
}

void NameChangeWindow::ShowNameChange(bool state) {
    ClearName();
    TrySetActive(Content, !state);
    TrySetActive(NameChangePanel, state);
}

void NameChangeWindow::OnNameChanged(const std::string& playerName) {
    // The cut may keep fewer than 30 units: 29 letters and an emoji of two units make 31, and the
    // name is cut to 29.
    _playerName = std::string(mox::core::TruncateUtf16(playerName, MaxLength));
    // Writing the cut name back raises this handler once more, with a text that already fits.
    if (Engine::InputField* input = NameInput.Get(); input && input->Text() != _playerName)
        input->SetText(_playerName);
}

std::string NameChangeWindow::TooShortText() {
    return "Name has to be at least " + std::to_string(MinLength) + " symbols long!";
}

void NameChangeWindow::OnNameAccept() {
    if (!_nameChanger || !_alertService)
        throw std::logic_error("NameChangeWindow was not given its collaborators");
    // Counts UTF-16 units, not bytes or visible characters: a letter and a two-unit emoji make 3
    // and pass.
    if (mox::core::Utf16Length(_playerName) >= MinLength) {
        // The name has to go out first, because ShowNameChange empties _playerName.
        _nameChanger->ChangeName(_playerName);
        ShowNameChange(false);
        ClosePopup();
        return;
    }
    // The alert is not waited for; the window stays open with the typed text, ready to be
    // lengthened.
    Runtime::Forget(
        _alertService->ShowAlert(TooShortText(), Game::Services::AlertType::Red, false, AlertSeconds));
}

void NameChangeWindow::OnFacebookConnect() {
    if (_nameChanger) _nameChanger->FbConnect();
}

void NameChangeWindow::ClosePopup() { Close(true); }

void NameChangeWindow::CancelPopup() { Close(false); }

// Both collaborators are checked before anything changes, so a throw leaves the popup and the name
// as they were. Outside the arena tutorial the tutorial service is only asked, never moved.
void NameChangeWindow::Close(bool advanceTutorial) {
    if (!_popupCommandListener || !_tutorialService)
        throw std::logic_error("NameChangeWindow was not given its collaborators");
    _popupCommandListener->ClosePopup(this);
    ClearName();
    if (!_tutorialService->IsTutorialActive(Game::Services::Tutorials::Arena)) return;
    if (advanceTutorial)
        _tutorialService->ProceedToNextStep();
    else
        _tutorialService->CancelTutorial();
}

void NameChangeWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<NameChangeWindow>("NameChangeWindow", [](Engine::FieldList<NameChangeWindow>& f) {
        f.Add("changeNameButton", &NameChangeWindow::ChangeNameButton);
        f.Add("facebookButton", &NameChangeWindow::FacebookButton);
        f.Add("closePopupButton", &NameChangeWindow::ClosePopupButton);
        f.Add("acceptButton", &NameChangeWindow::AcceptButton);
        f.Add("closeNameButton", &NameChangeWindow::CloseNameButton);
        f.Add("content", &NameChangeWindow::Content);
        f.Add("nameChangePanel", &NameChangeWindow::NameChangePanel);
        f.Add("nameInput", &NameChangeWindow::NameInput);
    });
}

} // namespace Game::UI::Windows
