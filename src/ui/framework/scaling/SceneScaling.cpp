#include "ui/framework/scaling/SceneScaling.h"

namespace Game::UI {

glm::vec2 SceneScaling::ScreenPixels(const Engine::UiSystem& ui) {
    const SDL_FRect screen = ui.Screen();
    return {screen.w, screen.h};
}

ScreenRect SceneScaling::SafeArea(const Engine::UiSystem& ui) {
    const SDL_FRect screen = ui.Screen();
    const SDL_FRect area = ui.SafeArea();
    const float top = area.y - screen.y; // pixels below the game rectangle's top edge
    return {.X = area.x - screen.x, .Y = screen.h - (top + area.h), .Width = area.w, .Height = area.h};
}

float SceneScaling::SetSectionWidths(const Engine::UiSystem& ui,
                                     std::span<const Engine::Ref<Engine::RectTransform>> sections,
                                     glm::vec2 referenceResolution) {
    const glm::vec2 screen = ScreenPixels(ui);
    const float width = CanvasScaling::PreferredWidth(
        referenceResolution.x, CanvasScaling::AspectCorrection(screen.y > 0 ? screen.x / screen.y : 0.0f));
    for (const Engine::Ref<Engine::RectTransform>& section : sections)
        if (Engine::RectTransform* rect = section.Get()) rect->SetSizeDelta({width, rect->SizeDelta.y});
    return width;
}

void SceneScaling::AdjustObject(Engine::SceneObject& object, const CanvasScaling::ObjectSettings& settings,
                                const Engine::UiSystem& ui, std::optional<glm::vec2> cameraPixels,
                                glm::vec2 referenceResolution) {
    if (!cameraPixels) return;
    const float scale = CanvasScaling::Scale(ScreenPixels(ui), referenceResolution);
    const glm::vec3 factors = CanvasScaling::ObjectFactors(settings, scale, SafeArea(ui), *cameraPixels);
    // The scene is flat: the depth stands for the position's z; a scale has no z to divide.
    object.SetLocalScale(object.LocalScale() / glm::vec2(factors.x, factors.y));
    object.SetLocalPosition(object.LocalPosition() / glm::vec2(factors.x, factors.y));
    object.SetLocalDepth(object.LocalDepth() / CanvasScaling::PositionZDivisor(settings, factors));
}

void SceneScaling::FitToSafeArea(const Engine::UiSystem& ui,
                                 std::span<const Engine::Ref<Engine::RectTransform>> areas) {
    const CanvasScaling::Anchors anchors = CanvasScaling::SafeAreaAnchors(SafeArea(ui), ScreenPixels(ui));
    for (const Engine::Ref<Engine::RectTransform>& area : areas)
        if (Engine::RectTransform* rect = area.Get()) rect->SetAnchors(anchors.Min, anchors.Max);
}

} // namespace Game::UI
