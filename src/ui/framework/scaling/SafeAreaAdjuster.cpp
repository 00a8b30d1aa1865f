/*
 * Measures the canvas in output pixels when one is set and leaves the anchoring to
 * SceneScaling::FitToSafeArea(), which takes the screen's size when it gets no measurement.
 */
#include "ui/framework/scaling/SafeAreaAdjuster.h"

#include "engine/ui/UiSystem.h"
#include "ui/framework/scaling/SceneScaling.h"

namespace Game::UI {

void SafeAreaAdjuster::Start() {
    Engine::UiSystem& ui = GetWorld().Extension<Engine::UiSystem>();
    std::optional<glm::vec2> canvasPixels;
    if (const Engine::Canvas* canvas = Canvas.Get()) {
        ui.UpdateLayout(); // the canvas's rectangle as it is on this screen
        // The rectangle is in interface units and the safe area in pixels, so the scale converts:
        // 1024 units at a scale of 1.5 are 1536 pixels.
        canvasPixels = canvas->Owner().Rect()->Size() * ui.Scale();
    }
    SceneScaling::FitToSafeArea(ui, AreasToAdjust, canvasPixels);
}

void SafeAreaAdjuster::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SafeAreaAdjuster>("SafeAreaAdjuster", [](Engine::FieldList<SafeAreaAdjuster>& f) {
        f.Add("canvas", &SafeAreaAdjuster::Canvas);
        f.Add("areasToAdjust", &SafeAreaAdjuster::AreasToAdjust);
    });
}

} // namespace Game::UI
