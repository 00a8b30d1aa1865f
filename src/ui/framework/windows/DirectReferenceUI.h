#pragma once
/// The holder of a window placed in the main scene: the scene assigns the window to a field of
/// UiRoot, and the holder reads that field, so a window assigned late or destroyed is seen as such.
#include "engine/scene/SceneObject.h"
#include "ui/framework/windows/IUIWindow.h"

namespace Game::UI::Windows {

template <class T>
class DirectReferenceUI final : public IUIWindow<T> {
public:
    /// `window` is the field the scene fills; it must outlive the holder (both belong to UiRoot).
    explicit DirectReferenceUI(const Engine::Ref<T>& window) : _window(&window) {}

    Runtime::Task<Engine::Ref<T>> GetAsync() override { return Runtime::FromResult(*_window); }

    [[nodiscard]] bool IsOpen() const override {
        const T* window = _window->Get();
        return window && window->Owner().ActiveInHierarchy();
    }

private:
    const Engine::Ref<T>* _window;
};

} // namespace Game::UI::Windows
