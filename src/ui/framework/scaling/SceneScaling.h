#pragma once
/// CanvasScaling applied to the scene: the section pages' width, an object outside the canvas
/// rescaled to the interface's scale, and rectangles fitted to the safe area. The screen and the
/// safe area come from the interface system, in its output pixels (y down); the game's rectangle
/// is the screen.
#include <optional>
#include <span>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/scaling/CanvasScaling.h"

namespace Game::UI {

class SceneScaling {
public:
    SceneScaling() = delete;

    /// The game rectangle's size in pixels.
    [[nodiscard]] static glm::vec2 ScreenPixels(const Engine::UiSystem& ui);
    /// The safe area in pixels from the game rectangle's bottom-left corner, y up.
    [[nodiscard]] static ScreenRect SafeArea(const Engine::UiSystem& ui);

    /// Gives every section page still alive the width `width`.
    static void SetSectionWidths(std::span<const Engine::Ref<Engine::RectTransform>> sections, float width);

    /// The aspect (width / height) of the main camera's picture, or of the screen when there is
    /// no main camera.
    [[nodiscard]] static float CameraAspect(Engine::World& world);
    /// The main camera's size in output pixels, or nothing when there is no main camera.
    [[nodiscard]] static std::optional<glm::vec2> CameraPixels(Engine::World& world);

    /// Divides the object's local scale and position by CanvasScaling::ObjectFactors for the
    /// interface scale `uiScale`. Without a camera (`cameraPixels` empty) the object is left as it is.
    static void AdjustObject(Engine::SceneObject& object, const CanvasScaling::ObjectSettings& settings,
                             float uiScale, const Engine::UiSystem& ui,
                             std::optional<glm::vec2> cameraPixels);

    /// Anchors every rectangle still alive to the safe area (see CanvasScaling::SafeAreaAnchors),
    /// measured against a canvas of `canvasPixels` (the screen when left out).
    static void FitToSafeArea(const Engine::UiSystem& ui,
                              std::span<const Engine::Ref<Engine::RectTransform>> areas,
                              std::optional<glm::vec2> canvasPixels = std::nullopt);
};

} // namespace Game::UI
