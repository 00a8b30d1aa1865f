#pragma once
/// How every window of the main scene is reached: one holder per window in UiRoot. A holder
/// answers the window's component, at once for a window placed in the scene, after loading its
/// template for one made on first use. Getting a window never shows it; the popup presenter or the
/// window's owner does that.
#include "engine/scene/Ref.h"
#include "runtime/Task.h"

namespace Game::UI::Windows {

/// What UiRoot needs of any holder, whatever its window's type: whether the window is open.
class IWindowHolder {
public:
    virtual ~IWindowHolder() = default;
    /// The window exists and its object is active in the hierarchy (it and all its parents).
    [[nodiscard]] virtual bool IsOpen() const = 0;
};

template <class T>
class IUIWindow : public IWindowHolder {
public:
    /// The window's component, or null when there is none (not assigned, or its template is
    /// missing). May end in a later frame; after it, the window may have been destroyed.
    virtual Runtime::Task<Engine::Ref<T>> GetAsync() = 0;
};

} // namespace Game::UI::Windows
