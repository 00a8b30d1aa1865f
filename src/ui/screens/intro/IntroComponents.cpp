/*
 * Passes the registry to the story and the privacy popup in turn; each registers its own fields.
 */
#include "ui/screens/intro/IntroComponents.h"

#include "ui/screens/intro/IntroStory.h"
#include "ui/screens/intro/PrivacyPolicyWindow.h"

namespace Game::UI::Windows {

void RegisterIntroComponents(Engine::ComponentRegistry& registry) {
    IntroStory::Register(registry);
    PrivacyPolicyWindow::Register(registry);
}

} // namespace Game::UI::Windows
