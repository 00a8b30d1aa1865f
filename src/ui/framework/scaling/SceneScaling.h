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

    /// Gives every section page still alive the width CanvasScaling::PreferredWidth for the
    /// screen's aspect; returns that width.
    static float SetSectionWidths(const Engine::UiSystem& ui,
                                  std::span<const Engine::Ref<Engine::RectTransform>> sections,
                                  glm::vec2 referenceResolution = CanvasScaling::DefaultReferenceResolution);

    /// Divides the object's local scale and position by CanvasScaling::ObjectFactors. Without a
    /// camera (`cameraPixels` empty) the object is left as it is.
    static void AdjustObject(Engine::SceneObject& object, const CanvasScaling::ObjectSettings& settings,
                             const Engine::UiSystem& ui, std::optional<glm::vec2> cameraPixels,
                             glm::vec2 referenceResolution = CanvasScaling::DefaultReferenceResolution);

    /// Anchors every rectangle still alive to the safe area (see CanvasScaling::SafeAreaAnchors).
    static void FitToSafeArea(const Engine::UiSystem& ui,
                              std::span<const Engine::Ref<Engine::RectTransform>> areas);
};

} // namespace Game::UI
