#pragma once
/// A popup known by its type. Nothing in the game opens a popup by type, so there is no queue of
/// them: closing one hides its window, and whoever shows it again activates it.
#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/windows/PopupType.h"

namespace Game::UI::Windows {

class IPopupWindow {
public:
    virtual ~IPopupWindow() = default;
    [[nodiscard]] virtual Services::PopupType Type() const = 0;
    virtual void Close() = 0;
};

/// The base of the typed popups: each answers its own type. Scene field: `animation`, the
/// window's clip player.
class PopupWindow : public Engine::Component, public IPopupWindow {
public:
    Engine::Ref<Engine::ClipPlayer> Animation;

    /// Hides the window (its object goes inactive); a window already hidden stays as it is.
    void Close() override;
};

} // namespace Game::UI::Windows
