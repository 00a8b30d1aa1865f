/*
 * Passes one registry to the Register method of each home window; HomeWindow's call also registers
 * the button views and energy panel it uses.
 */
#include "ui/screens/home/HomeComponents.h"

#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeWindow.h"
#include "ui/screens/home/LandsWindow.h"
#include "ui/screens/home/MapWindow.h"

namespace Game::UI::Windows {

void RegisterHomeComponents(Engine::ComponentRegistry& registry) {
    HomeWindow::Register(registry);
    LandsWindow::Register(registry);
    MapWindow::Register(registry);
    ChapterCompletedWindow::Register(registry);
}

} // namespace Game::UI::Windows
