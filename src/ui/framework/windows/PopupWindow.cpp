/*
 * Closes a typed popup by deactivating its owner object through the change-only setter.
 */
#include "ui/framework/windows/PopupWindow.h"

#include "engine/scene/SceneObject.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

void PopupWindow::Close() { TrySetActive(&Owner(), false); }

} // namespace Game::UI::Windows
