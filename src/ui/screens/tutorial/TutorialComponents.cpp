#include "ui/screens/tutorial/TutorialComponents.h"

#include "ui/screens/tutorial/TutorialAnchor.h"

namespace Game::UI::Windows {

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) { TutorialAnchor::Register(registry); }

} // namespace Game::UI::Windows
