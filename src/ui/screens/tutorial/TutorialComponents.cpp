/*
 * Passes the registry to the Register of each tutorial component: the anchor, the overlay window
 * with its four views, and the name popup; a component added to the tutorial needs its own call
 * here.
 */
#include "ui/screens/tutorial/TutorialComponents.h"

#include "ui/screens/tutorial/NameChangeWindow.h"
#include "ui/screens/tutorial/TutorialAnchor.h"
#include "ui/screens/tutorial/TutorialOverlay.h"

namespace Game::UI::Windows {

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) {
    TutorialAnchor::Register(registry);
    TutorialWindow::Register(registry);
    TutorialTextBoxView::Register(registry);
    TutorialPointerView::Register(registry);
    TutorialHighlightView::Register(registry);
    TutorialArrowView::Register(registry);
    NameChangeWindow::Register(registry);
}

} // namespace Game::UI::Windows
