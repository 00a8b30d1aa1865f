#pragma once
/// The developer panel's toggle in the main scene. It hides itself when it wakes, so that in a
/// normal run the panel cannot be reached; a development run can keep it shown through
/// DebugPanelSettings (the play driver's `--debug-panel`). A click shows the panel when it is
/// hidden and hides it when it is shown.
///
/// Scene fields: `debugWindow` (the panel), `button` (the toggle's button).
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "runtime/Subscription.h"

namespace Game::UI::Windows::Debug {

class DebugWindow;

/// Whether the panel's toggle stays shown. The released game never sets it.
struct DebugPanelSettings {
    bool ShowToggle = false;
};

class DebugButton final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "DebugButton"; }

    void Construct(const DebugPanelSettings& settings) { _showToggle = settings.ShowToggle; }

    /// Shows the panel when it is hidden, hides it when it is shown.
    void ToggleDebug();

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<DebugWindow> _debugWindow;
    Engine::Ref<Engine::Button> _button;
    Runtime::Subscription _click;
    bool _showToggle = false;
};

} // namespace Game::UI::Windows::Debug
