#pragma once
/// The battlefield's own input: a transparent layer under the HUD's controls that takes every
/// press the controls do not. One finger or the mouse dragged sideways pans the battle camera; two
/// fingers pinched, or the wheel, zoom it. Presses on the HUD's buttons never reach it.
///
/// Amounts handed to the camera are output pixels (the camera scales them), so the battlefield
/// follows the finger at any window size.
#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace Game::Battle {
class WarfrayCamera;
}

namespace Game::Battle::Hud {

class WarfrayInputDetector final : public Engine::Component, public Engine::IDragHandler {
public:
    /// Pixels of zoom per notch of the wheel; a notch away from the player zooms in.
    static constexpr float WheelZoomStep = 60;

    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayInputDetector"; }
    void Construct(WarfrayCamera& camera) { _warfrayCamera = &camera; }

    /// Blocked while the outcome screen is up.
    void SetInputBlock(bool block) { _blockInput = block; }
    [[nodiscard]] bool InputBlocked() const noexcept { return _blockInput; }

    void OnBeginDrag(const Engine::PointerInfo& pointer) override;
    void OnDrag(const Engine::PointerInfo& pointer, glm::vec2 delta) override;
    void OnEndDrag(const Engine::PointerInfo& pointer) override;
    void OnScroll(float wheel) override;

private:
    struct Touch {
        int Id = 0;
        glm::vec2 Position{0, 0};
        /// A finger's first move waits a frame: a second finger may come down with it, and
        /// then the two pinch rather than pan.
        bool Moved = false;
        float PendingX = 0;
    };
    [[nodiscard]] bool Listening() const { return _warfrayCamera && !_blockInput; }
    [[nodiscard]] float PixelsPerUnit() const;
    Touch* Find(int id);

    WarfrayCamera* _warfrayCamera = nullptr;
    bool _blockInput = false;
    /// The two pointers that are dragging, in the order they began.
    std::optional<Touch> _touch0;
    std::optional<Touch> _touch1;
};

} // namespace Game::Battle::Hud
