#pragma once
/// How windows, handlers and services show and hide a popup. The caller obtains the window through
/// its holder in UiRoot and fills it through the window's own set-up; only then does it hand the
/// window's root component here. PopupQueueService is the one implementation.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Services {

class IPopupCommandListener {
public:
    virtual ~IPopupCommandListener() = default;

    /// Shows the window's object and plays "Popup", also when it was shown already. An absent
    /// window shows nothing but still plays the sound.
    virtual void OpenPopup(Engine::Ref<Engine::Component> window) = 0;
    /// Hides the window's object, plays "Popup" and records "window_closed" with the object's
    /// name, also when it was hidden already.
    virtual void ClosePopup(Engine::Ref<Engine::Component> window) = 0;
};

} // namespace Game::Services
