/*
 * Turns clicks on two scene buttons into published messages and registers both debug components
 * under the names their TypeName methods return.
 */
#include "ui/screens/debug/TestWindows.h"

namespace Game::UI::Windows::Debug {

void CoinsAddWindow::Awake() {
    // A button missing from the scene gets no handler. The publisher is tested at click time, so
    // Awake can run before Construct, and a click without a publisher does nothing.
    if (Engine::Button* add = _addCoinsButton.Get())
        _clicks.Add(add->Clicked.Subscribe([this] {
            if (_addPublisher) _addPublisher->Publish({.Experience = AddedExperience});
        }));
    if (Engine::Button* close = _closeButton.Get())
        _clicks.Add(close->Clicked.Subscribe([this] {
            if (_closePublisher) _closePublisher->Publish({});
        }));
}

void CoinsAddWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<CoinsAddWindow>("CoinsAddWindow", [](Engine::FieldList<CoinsAddWindow>& f) {
        f.Add("addCoinsButton", &CoinsAddWindow::_addCoinsButton);
        f.Add("closeButton", &CoinsAddWindow::_closeButton);
    });
}

void ExperienceTestWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ExperienceTestWindow>("ExperienceTestWindow",
                                            [](Engine::FieldList<ExperienceTestWindow>&) {});
}

} // namespace Game::UI::Windows::Debug
