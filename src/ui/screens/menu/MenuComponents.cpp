/*
 * Passes one registry to the menu's components in turn. Section items have no line here because
 * SectionWindow::Register adds them itself; a component that nothing else registers needs its own
 * line.
 */
#include "ui/screens/menu/MenuComponents.h"

#include "ui/screens/menu/AlertWindow.h"
#include "ui/screens/menu/FooterWindow.h"
#include "ui/screens/menu/HudWindow.h"
#include "ui/screens/menu/SectionWindow.h"
#include "ui/screens/menu/UIAnimationView.h"
#include "ui/screens/menu/UiParticleSystem.h"

namespace Game::UI::Windows {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    HudWindow::Register(registry);
    SectionWindow::Register(registry);
    FooterWindow::Register(registry);
    UIAnimationView::Register(registry);
    UiParticleSystem::Register(registry);
    Alert::AlertWindow::Register(registry);
}

} // namespace Game::UI::Windows
