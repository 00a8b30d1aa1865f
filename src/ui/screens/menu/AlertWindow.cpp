/*
 * Builds one toast per alert from a template, fills in its text and colour, waits and destroys it.
 * AlertView awaits the scene's window and passes the request on, so its task ends together with
 * the toast's. Construct has to run before CreateAlert, which throws otherwise; Start just does
 * nothing in that case.
 */
#include "ui/screens/menu/AlertWindow.h"

#include <stdexcept>

#include "engine/ui/Label.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows::Alert {

void AlertWindow::Start() {
    if (!_loader || _alertObject.empty()) return;
    Runtime::Forget(Runtime::Start([self = Engine::Ref<AlertWindow>(this)]() -> Runtime::Task<> {
        Engine::Ref<Engine::SceneObject> warm = co_await self->_loader->InstantiateAsync(
            self->_alertObject, self->Owner().GetScene(), &self->Owner());
        // This copy was wanted for its load alone, so it goes before it can stay on screen as a
        // toast without an alert.
        if (warm) warm->Destroy();
    }));
}

Engine::Color AlertWindow::GetAlertColor(AlertType type) const {
    switch (type) {
    case AlertType::Green:
        return _greenColor;
    case AlertType::Yellow:
        return _yellowColor;
    case AlertType::Red:
        return _redColor;
    default:
        return Engine::Color::White();
    }
}

Runtime::Task<> AlertWindow::CreateAlert(std::string text, AlertType type, float showTime) {
    if (!_loop || !_loader) throw std::logic_error("AlertWindow was used before it was injected");
    // The loop and the colour are taken before the first suspension, so the steps after the load
    // need neither from the window.
    Runtime::FrameLoop& loop = *_loop;
    const Engine::Color color = GetAlertColor(type);
    Engine::Ref<Engine::SceneObject> toast =
        co_await _loader->InstantiateAsync(_alertObject, Owner().GetScene(), &Owner());
    // Destroyed however the wait ends.
    struct DestroyOnExit {
        Engine::Ref<Engine::SceneObject> Toast;
        ~DestroyOnExit() {
            if (Toast) Toast->Destroy();
        }
    } destroy{toast};
    Engine::SceneObject* child = toast ? toast->Find("Text") : nullptr;
    // A null toast ends here as well, with the same message. The guard above already exists, so a
    // toast without the child is destroyed as the exception leaves.
    if (!child) throw std::runtime_error("The toast template " + _alertObject + " has no child \"Text\"");
    Engine::Ref<Engine::Label> label = child->GetComponent<Engine::Label>();
    TrySetText(label, text);
    TrySetColor(label, color);
    co_await loop.Delay(showTime, Runtime::TimeKind::Scaled, Runtime::Phase::Update);
}

void AlertWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AlertWindow>("AlertWindow", [](Engine::FieldList<AlertWindow>& f) {
        f.Add("greenColor", &AlertWindow::_greenColor);
        f.Add("yellowColor", &AlertWindow::_yellowColor);
        f.Add("redColor", &AlertWindow::_redColor);
        f.Add("alertObject", &AlertWindow::_alertObject);
    });
}

Runtime::Task<> AlertView::CreateAlert(std::string text, AlertType type, float seconds) {
    Engine::Ref<AlertWindow> window = co_await _uiRoot.Alert.GetAsync();
    if (!window) throw std::runtime_error("The scene has no alert window");
    co_await window->CreateAlert(std::move(text), type, seconds);
}

} // namespace Game::UI::Windows::Alert
