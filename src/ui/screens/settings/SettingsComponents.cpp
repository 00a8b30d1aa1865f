/*
 * Hands the registry to each settings component's own static Register, so a new component of these
 * screens is added to this list.
 */
#include "ui/screens/settings/SettingsComponents.h"

#include "ui/screens/settings/AvatarChangeWindow.h"
#include "ui/screens/settings/ConsentWindow.h"
#include "ui/screens/settings/FpsMeter.h"
#include "ui/screens/settings/RenderTextureWarmup.h"
#include "ui/screens/settings/SettingsWindow.h"
#include "ui/screens/settings/SupportWindow.h"

namespace Game::UI::Windows {

void RegisterSettingsComponents(Engine::ComponentRegistry& registry) {
    SettingsWindow::Register(registry);
    // PrivacyRow is declared in SettingsWindow.h, which is why it has no include of its own.
    PrivacyRow::Register(registry);
    ConsentWindow::Register(registry);
    SupportWindow::Register(registry);
    AvatarSelectionView::Register(registry);
    AvatarChangeWindow::Register(registry);
    FPSOMeter::Register(registry);
    RenderTextureWarmup::Register(registry);
}

} // namespace Game::UI::Windows
