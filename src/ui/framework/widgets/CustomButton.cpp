/*
 * A press plays the sound and goes on to the engine's button without consulting the gate; the name
 * is tested only in Click(). A gate set or removed between press and release therefore decides
 * that click.
 */
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI {

std::optional<std::string>& CustomButton::Gate() {
    // Built on the first call, so the order in which static objects are initialised does not
    // matter.
    static std::optional<std::string> gate;
    return gate;
}

void CustomButton::SetCanClickEquals(std::string_view name) {
    if (!name.empty()) Gate() = std::string(name);
}

void CustomButton::RemoveCanClick() { Gate().reset(); }

// With the gate at "Play", only "Play" passes; "Shop" and an empty name fail. The gate never holds
// an empty name, because SetCanClickEquals() ignores one.
bool CustomButton::CanClick(std::string_view name) { return !Gate() || *Gate() == name; }

void CustomButton::OnPointerDown(const Engine::PointerInfo& pointer) {
    // The sound comes before the engine's handling and needs both a sound type and the player from
    // Construct().
    if (!Sound.empty() && _sounds) _sounds->PlaySound(Sound, 0);
    Button::OnPointerDown(pointer);
}

void CustomButton::Click() {
    if (CanClick(GateName)) Clicked.Invoke(); // may destroy this button: nothing after this line
}

void CustomButton::Register(Engine::ComponentRegistry& registry) {
    registry.Register<CustomButton>("CustomButton", [](Engine::FieldList<CustomButton>& f) {
        f.Add("gate", &CustomButton::GateName);
        f.Add("interactable", &CustomButton::SetInteractable);
        f.Add("image", &CustomButton::TargetImage);
        f.Add("pressedSprite", &CustomButton::PressedSprite);
        f.Add("pressedOffset", &CustomButton::PressedOffset);
        f.Add("sound", &CustomButton::Sound);
    });
}

} // namespace Game::UI
