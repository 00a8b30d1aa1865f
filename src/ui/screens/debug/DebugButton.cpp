/*
 * Binds the toggle's button to showing and hiding the debug window, and hides the button itself
 * unless the settings keep it.
 */
#include "ui/screens/debug/DebugButton.h"

#include "ui/screens/debug/DebugWindow.h"

namespace Game::UI::Windows::Debug {

void DebugButton::Awake() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    // The flag is read only here, so Construct has to run before Awake for the setting to count.
    if (!_showToggle) button->Owner().SetActive(false);
    _click = button->Clicked.Subscribe([this] { ToggleDebug(); });
}

void DebugButton::ToggleDebug() {
    if (DebugWindow* window = _debugWindow.Get()) window->Owner().SetActive(!window->Owner().ActiveSelf());
}

void DebugButton::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugButton>("DebugButton", [](Engine::FieldList<DebugButton>& f) {
        f.Add("debugWindow", &DebugButton::_debugWindow);
        f.Add("button", &DebugButton::_button);
    });
}

} // namespace Game::UI::Windows::Debug
