#include "ui/screens/home/HomeComponents.h"

#include "ui/screens/home/ChapterCompletedWindow.h"
#include "ui/screens/home/HomeWindow.h"
#include "ui/screens/home/MapWindow.h"

namespace Game::UI::Windows {

void RegisterHomeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<HomeWindow>("HomeWindow", [](Engine::FieldList<HomeWindow>&) {});
    registry.Register<MapWindow>("MapWindow", [](Engine::FieldList<MapWindow>&) {});
    registry.Register<ChapterCompletedWindow>("ChapterCompletedWindow",
                                              [](Engine::FieldList<ChapterCompletedWindow>&) {});
}

} // namespace Game::UI::Windows
