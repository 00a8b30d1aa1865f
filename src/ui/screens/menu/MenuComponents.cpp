#include "ui/screens/menu/MenuComponents.h"

#include "ui/screens/menu/AlertWindow.h"
#include "ui/screens/menu/FooterWindow.h"
#include "ui/screens/menu/HudWindow.h"
#include "ui/screens/menu/SectionWindow.h"
#include "ui/screens/menu/UIAnimationView.h"

namespace Game::UI::Windows {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Register<HudWindow>("HudWindow", [](Engine::FieldList<HudWindow>&) {});
    registry.Register<SectionWindow>("SectionWindow", [](Engine::FieldList<SectionWindow>&) {});
    registry.Register<FooterWindow>("FooterWindow", [](Engine::FieldList<FooterWindow>&) {});
    registry.Register<UIAnimationView>("UIAnimationView", [](Engine::FieldList<UIAnimationView>&) {});
    registry.Register<Alert::AlertWindow>("AlertWindow", [](Engine::FieldList<Alert::AlertWindow>&) {});
}

} // namespace Game::UI::Windows
