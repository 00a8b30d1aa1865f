/*
 * Gathers the Register calls of the debug components in one place, so a caller needs a single call
 * to make them all known to the registry.
 */
#include "ui/screens/debug/DebugComponents.h"

#include "ui/screens/debug/DebugButton.h"
#include "ui/screens/debug/DebugViews.h"
#include "ui/screens/debug/DebugWindow.h"
#include "ui/screens/debug/TestWindows.h"

namespace Game::UI::Windows::Debug {

// A new debug view needs its own line here besides its Register method.
void RegisterDebugComponents(Engine::ComponentRegistry& registry) {
    DebugWindow::Register(registry);
    DebugButton::Register(registry);
    DebugButtonView::Register(registry);
    DebugInputView::Register(registry);
    DebugOneInputView::Register(registry);
    DebugMultipleInputView::Register(registry);
    DebugToggleNInputView::Register(registry);
    DebugToggleView::Register(registry);
    CoinsAddWindow::Register(registry);
    ExperienceTestWindow::Register(registry);
}

} // namespace Game::UI::Windows::Debug
