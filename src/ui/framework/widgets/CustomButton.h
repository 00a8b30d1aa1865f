#pragma once
/// The button every view uses: the engine's button (it sinks while pressed, greys when not
/// interactable) that sounds when pressed and clicks when released, and obeys one process-wide
/// click gate by button name, through which the tutorial lets exactly one button work.
///
/// A press released anywhere clicks, but a press that a scroll view takes over as a drag is
/// cancelled and never clicks, so dragging the shop's list over a price buys nothing. A button the
/// gate blocks still sounds on its press: the player hears that the tap landed.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Controls.h"
#include "ui/framework/widgets/IUiSounds.h"

namespace Game::UI {

class CustomButton final : public Engine::Button {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "CustomButton"; }

    void Construct(IUiSounds& sounds) { _sounds = &sounds; }

    /// The sound type played on press; empty: silent.
    std::string Sound = "Click";

    /// Raised on a click; handlers run in the order they were added and may destroy the button.
    [[nodiscard]] Engine::Event<>& OnClick() noexcept { return Clicked; }

    /// The name the click gate tests (and the play driver taps by). Buttons built at run time
    /// get names of fixed patterns that the tutorial's configuration refers to.
    void SetButtonName(std::string name) { GateName = std::move(name); }
    [[nodiscard]] const std::string& ButtonName() const noexcept { return GateName; }

    /// From now on only the button named `name` clicks; an empty name changes nothing.
    static void SetCanClickEquals(std::string_view name);
    /// Every button may click again.
    static void RemoveCanClick();
    /// Whether the gate lets a button of this name click (an unnamed one is blocked while set).
    [[nodiscard]] static bool CanClick(std::string_view name);

    void OnPointerDown(const Engine::PointerInfo& pointer) override;

    /// The scene fields: those of the engine's button, and `sound`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Click() override;

private:
    static std::optional<std::string>& Gate();
    IUiSounds* _sounds = nullptr;
};

} // namespace Game::UI
