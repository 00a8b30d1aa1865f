/*
 * Joins the arithmetic of CanvasScaling to the live scene: sizes are read from the interface
 * system and the main camera, turned into factors or anchors, and written to objects and
 * rectangles. SafeArea() flips the y axis in one place, so AdjustObject() and FitToSafeArea() both
 * pass on y-up values. No state is kept between calls. An empty size means there is nothing to
 * measure: CameraAspect() and FitToSafeArea() then use the screen, while AdjustObject() does
 * nothing.
 */
#include "ui/framework/scaling/SceneScaling.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace Game::UI {

glm::vec2 SceneScaling::ScreenPixels(const Engine::UiSystem& ui) {
    const SDL_FRect screen = ui.Screen();
    return {screen.w, screen.h};
}

ScreenRect SceneScaling::SafeArea(const Engine::UiSystem& ui) {
    const SDL_FRect screen = ui.Screen();
    const SDL_FRect area = ui.SafeArea();
    const float top = area.y - screen.y; // pixels below the game rectangle's top edge
    // Y is the margin left under the area. On a screen 1000 high, an area 40 below the top and 900
    // high gives 1000 - (40 + 900) = 60.
    return {.X = area.x - screen.x, .Y = screen.h - (top + area.h), .Width = area.w, .Height = area.h};
}

void SceneScaling::SetSectionWidths(std::span<const Engine::Ref<Engine::RectTransform>> sections,
                                    float width) {
    for (const Engine::Ref<Engine::RectTransform>& section : sections)
        if (Engine::RectTransform* rect = section.Get()) rect->SetSizeDelta({width, rect->SizeDelta.y});
}

std::optional<glm::vec2> SceneScaling::CameraPixels(Engine::World& world) {
    const Engine::Camera* camera = world.Extension<Engine::Graphics>().MainCamera();
    if (!camera) return std::nullopt;
    const SDL_FRect viewport = camera->ViewFor(world.Extension<Engine::UiSystem>().Screen()).Viewport;
    return glm::vec2{viewport.w, viewport.h};
}

float SceneScaling::CameraAspect(Engine::World& world) {
    const glm::vec2 pixels = CameraPixels(world).value_or(ScreenPixels(world.Extension<Engine::UiSystem>()));
    // A height of 0 gives an aspect of 0 instead of a division by zero; 1920 by 1080 gives about
    // 1.78.
    return pixels.y > 0 ? pixels.x / pixels.y : 0.0f;
}

void SceneScaling::AdjustObject(Engine::SceneObject& object, const CanvasScaling::ObjectSettings& settings,
                                float uiScale, const Engine::UiSystem& ui,
                                std::optional<glm::vec2> cameraPixels) {
    if (!cameraPixels) return;
    // The results overwrite the object's own values, so calls compound: with a factor of 2, a
    // position of 10 becomes 5, and a second call makes it 2.5.
    const glm::vec3 factors = CanvasScaling::ObjectFactors(settings, uiScale, SafeArea(ui), *cameraPixels);
    // The scene is flat: the depth stands for the position's z; a scale has no z to divide.
    object.SetLocalScale(object.LocalScale() / glm::vec2(factors.x, factors.y));
    object.SetLocalPosition(object.LocalPosition() / glm::vec2(factors.x, factors.y));
    object.SetLocalDepth(object.LocalDepth() / CanvasScaling::PositionZDivisor(settings, factors));
}

void SceneScaling::FitToSafeArea(const Engine::UiSystem& ui,
                                 std::span<const Engine::Ref<Engine::RectTransform>> areas,
                                 std::optional<glm::vec2> canvasPixels) {
    // Both arguments must be in output pixels, or the anchors' proportions would be wrong. One
    // pair of anchors serves the whole list.
    const CanvasScaling::Anchors anchors =
        CanvasScaling::SafeAreaAnchors(SafeArea(ui), canvasPixels.value_or(ScreenPixels(ui)));
    for (const Engine::Ref<Engine::RectTransform>& area : areas)
        if (Engine::RectTransform* rect = area.Get()) rect->SetAnchors(anchors.Min, anchors.Max);
}

} // namespace Game::UI
