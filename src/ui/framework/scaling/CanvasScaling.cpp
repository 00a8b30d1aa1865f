#include "ui/framework/scaling/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace Game::UI {

float CanvasScaling::CustomRound(double value) {
    // Rounding the shifted value keeps 4 decimals of the fraction even when it is tiny.
    // nearbyint follows the rounding mode, which the game never changes from to-nearest-even.
    const double rounded = std::nearbyint((value + 1.0) * 10000.0) / 10000.0;
    return static_cast<float>(rounded) - 1.0f;
}

float CanvasScaling::Scale(glm::vec2 screenPixels, glm::vec2 referenceResolution) {
    return std::min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
}

double CanvasScaling::AspectCorrection(float aspect) {
    const double corrected =
        CustomRound(Asp16V9 / static_cast<double>(CustomRound(static_cast<double>(aspect))));
    return std::min(1.0, corrected);
}

float CanvasScaling::PreferredWidth(float referenceWidth, double aspectCorrection) {
    return CustomRound(static_cast<double>(referenceWidth) / aspectCorrection);
}

glm::vec3 CanvasScaling::ObjectFactors(const ObjectSettings& settings, float uiScale, ScreenRect safeArea,
                                       glm::vec2 cameraPixels) {
    const glm::vec2 reference =
        settings.CustomReference ? settings.CustomReferenceSize : DefaultObjectReference;
    // The safe area from the bottom of the screen to its own top: a bottom inset is ignored.
    glm::vec2 area{safeArea.Width, safeArea.Y + safeArea.Height};
    if (settings.IgnoreSafeArea) area = cameraPixels;
    const float fy = reference.y * uiScale / area.y;
    const float fx = settings.UnifiedScaling ? fy : reference.x * uiScale / area.x;
    return {fx, fy, fx};
}

CanvasScaling::Anchors CanvasScaling::SafeAreaAnchors(ScreenRect safeArea, glm::vec2 canvasPixels) {
    // The left edge moves to 0 and the right edge stays where it was.
    const float x = 0;
    const float width = safeArea.X + safeArea.Width;
    return {.Min = {x / canvasPixels.x, safeArea.Y / canvasPixels.y},
            .Max = {(x + width) / canvasPixels.x, (safeArea.Y + safeArea.Height) / canvasPixels.y}};
}

} // namespace Game::UI
