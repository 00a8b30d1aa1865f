/*
 * Turns clicks and edits of the debug controls into calls of the panel's UpdateValue. The panel
 * first gives each view its event name and its own address through SetUp; the views bind their
 * controls in Awake or OnEnable. Each handler looks up the panel when it fires, not when it is
 * bound, so the order of binding and SetUp does not matter. The argument types select the
 * UpdateValue overload, and with it the group of events that can be handled.
 */
#include "ui/screens/debug/DebugViews.h"

#include "ui/screens/debug/DebugWindow.h"

namespace Game::UI::Windows::Debug {

namespace {

// A missing field reads as empty text, which the panel's number parser refuses.
std::string TextOf(const Engine::Ref<Engine::InputField>& input) {
    const Engine::InputField* field = input.Get();
    return field ? field->Text() : std::string();
}

} // namespace

// The panel's address is kept without ownership, so the panel has to outlive the reports of its
// views.
void DebugView::SetUp(std::string eventName, DebugWindow& debugWindow) {
    _event = std::move(eventName);
    _debugWindow = &debugWindow;
}

void DebugButtonView::Awake() {
    if (Engine::Button* button = _button.Get())
        _click = button->Clicked.Subscribe([this] {
            if (DebugWindow* window = Window()) window->UpdateValue(Event());
        });
}

void DebugInputView::OnEnable() {
    Engine::InputField* input = _input.Get();
    if (!input) return;
    // Clear also drops handlers bound by others, which replacing the handle alone would not do.
    // Another listener on this field therefore has to subscribe after this view is enabled.
    input->ValueChanged.Clear();
    _change = input->ValueChanged.Subscribe([this](const std::string& text) {
        if (DebugWindow* window = Window()) window->UpdateValue(Event(), text);
    });
}

void DebugOneInputView::OnEnable() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    // Replacing the handle releases the binding of the previous enabling.
    _click = button->Clicked.Subscribe([this] {
        // The text goes on as a std::string. A plain character pointer would convert to bool first
        // and pick the switch overload instead.
        if (DebugWindow* window = Window()) window->UpdateValue(Event(), TextOf(_input));
    });
}

void DebugMultipleInputView::OnEnable() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    // Both fields are read at the click, so edits made before it reach the panel together as one
    // pair.
    _click = button->Clicked.Subscribe([this] {
        if (DebugWindow* window = Window()) window->UpdateValue(Event(), TextOf(_first), TextOf(_second));
    });
}

void DebugToggleNInputView::Awake() {
    if (Engine::Button* button = _button.Get())
        _click = button->Clicked.Subscribe([this] {
            // A missing toggle counts as off. The bool argument leads to the overload for a text
            // and a switch, not the one for two texts.
            const Engine::Toggle* toggle = _toggle.Get();
            if (DebugWindow* window = Window())
                window->UpdateValue(Event(), TextOf(_input), toggle && toggle->IsOn());
        });
}

void DebugToggleView::Awake() {
    if (Engine::Toggle* toggle = _toggle.Get())
        _change = toggle->ValueChanged.Subscribe([this](bool state) {
            if (DebugWindow* window = Window()) window->UpdateValue(Event(), state);
        });
}

void DebugButtonView::Register(Engine::ComponentRegistry& registry) {
    // The quoted key is the scene field's name: the C++ member can be renamed freely, the key only
    // together with the scene data.
    registry.Register<DebugButtonView>("DebugButtonView", [](Engine::FieldList<DebugButtonView>& f) {
        f.Add("button", &DebugButtonView::_button);
    });
}

void DebugInputView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugInputView>("DebugInputView", [](Engine::FieldList<DebugInputView>& f) {
        f.Add("input", &DebugInputView::_input);
    });
}

void DebugOneInputView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugOneInputView>("DebugOneInputView", [](Engine::FieldList<DebugOneInputView>& f) {
        f.Add("input", &DebugOneInputView::_input);
        f.Add("button", &DebugOneInputView::_button);
    });
}

void DebugMultipleInputView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugMultipleInputView>("DebugMultipleInputView",
                                              [](Engine::FieldList<DebugMultipleInputView>& f) {
                                                  f.Add("first", &DebugMultipleInputView::_first);
                                                  f.Add("second", &DebugMultipleInputView::_second);
                                                  f.Add("button", &DebugMultipleInputView::_button);
                                              });
}

void DebugToggleNInputView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugToggleNInputView>("DebugToggleNInputView",
                                             [](Engine::FieldList<DebugToggleNInputView>& f) {
                                                 f.Add("toggle", &DebugToggleNInputView::_toggle);
                                                 f.Add("input", &DebugToggleNInputView::_input);
                                                 f.Add("button", &DebugToggleNInputView::_button);
                                             });
}

void DebugToggleView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<DebugToggleView>("DebugToggleView", [](Engine::FieldList<DebugToggleView>& f) {
        f.Add("toggle", &DebugToggleView::_toggle);
    });
}

} // namespace Game::UI::Windows::Debug
