#pragma once
/// The developer panel's controls. Each view holds its panel, its controls and its event name,
/// both handed over by the panel when it wakes (SetUp), and reports what its controls say to the
/// panel's UpdateValue. A view that has not been set up reports nothing.
///
/// | view | scene fields | reports |
/// |---|---|---|
/// | DebugButtonView | `button` | the event, on a click |
/// | DebugInputView | `input` | the text, on every change of it |
/// | DebugOneInputView | `input`, `button` | the text, on a click |
/// | DebugMultipleInputView | `first`, `second`, `button` | both texts, on a click |
/// | DebugToggleNInputView | `toggle`, `input`, `button` | the text and the toggle, on a click |
/// | DebugToggleView | `toggle` | the toggle's state, on every change of it |
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "runtime/Subscription.h"

namespace Game::UI::Windows::Debug {

class DebugWindow;

/// What every view shares: its panel and its event.
class DebugView : public Engine::Component {
public:
    void SetUp(std::string eventName, DebugWindow& debugWindow);
    [[nodiscard]] const std::string& Event() const noexcept { return _event; }

protected:
    /// The panel once the view is set up, else null.
    [[nodiscard]] DebugWindow* Window() const noexcept { return _debugWindow; }

private:
    DebugWindow* _debugWindow = nullptr;
    std::string _event;
};

class DebugButtonView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugButtonView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _button;
    Runtime::Subscription _click;
};

class DebugInputView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugInputView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    /// The field's change handlers are replaced by this view's each time it is enabled.
    void OnEnable() override;

private:
    Engine::Ref<Engine::InputField> _input;
    Runtime::Subscription _change;
};

class DebugOneInputView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugOneInputView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::InputField> _input;
    Engine::Ref<Engine::Button> _button;
    Runtime::Subscription _click;
};

class DebugMultipleInputView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugMultipleInputView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::InputField> _first;
    Engine::Ref<Engine::InputField> _second;
    Engine::Ref<Engine::Button> _button;
    Runtime::Subscription _click;
};

class DebugToggleNInputView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugToggleNInputView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Ref<Engine::InputField> _input;
    Engine::Ref<Engine::Button> _button;
    Runtime::Subscription _click;
};

class DebugToggleView final : public DebugView {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugToggleView"; }
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Toggle> _toggle;
    Runtime::Subscription _change;
};

} // namespace Game::UI::Windows::Debug
