#pragma once
/// The toasts over everything: each alert is its own copy of the toast template, coloured by its
/// type, shown for its time in game time and then destroyed, so several toasts can be on screen
/// at once (the template's layout stacks them). While the game's time stands still they stay.
#include <string>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "services/alerts/AlertService.h"

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Windows::Alert {

using Services::AlertType;

class AlertWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "AlertWindow"; }
    void Construct(Runtime::FrameLoop& loop, Engine::AssetLoader& loader) {
        _loop = &loop;
        _loader = &loader;
    }

    /// Shows `text` in a new toast for `showTime` seconds of game time; ends when it is gone.
    Runtime::Task<> CreateAlert(std::string text, AlertType type, float showTime);

    /// The text colour of a type: green, yellow and red as set; white for the others.
    [[nodiscard]] Engine::Color GetAlertColor(AlertType type) const;

    /// The scene fields `greenColor`, `yellowColor`, `redColor` and `alertObject` (the toast
    /// template's path: an object with a child "Text" that has a label).
    static void Register(Engine::ComponentRegistry& registry);

protected:
    /// Loads the toast's template ahead of the first alert, so that it shows at once.
    void Start() override;

private:
    Engine::Color _greenColor{0.42f, 0.8f, 0.23f, 1};
    Engine::Color _yellowColor{1, 0.79f, 0.2f, 1};
    Engine::Color _redColor{0.94f, 0.31f, 0.25f, 1};
    std::string _alertObject;
    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
};

/// The alert service's view: the scene's alert window, found through the window registry.
class AlertView final : public Services::IAlertView {
public:
    explicit AlertView(UiRoot& uiRoot) : _uiRoot(uiRoot) {}
    Runtime::Task<> CreateAlert(std::string text, AlertType type, float seconds) override;

private:
    UiRoot& _uiRoot;
};

} // namespace Game::UI::Windows::Alert
