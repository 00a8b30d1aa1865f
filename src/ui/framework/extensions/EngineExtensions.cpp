#include "ui/framework/extensions/EngineExtensions.h"

#include <cmath>
#include <numbers>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "core/extensions/RandomExtensions.h"

namespace mox::core::extensions {

glm::vec2 RotateByRadians(glm::vec2 point, glm::vec2 center, float radians) {
    const glm::vec2 d = point - center;
    const float c = std::cos(radians), s = std::sin(radians);
    return {center.x + d.x * c + d.y * s, center.y + d.y * c - d.x * s};
}

glm::vec2 RotateByDegrees(glm::vec2 point, glm::vec2 center, float degrees) {
    return RotateByRadians(point, center, degrees * std::numbers::pi_v<float> / 180.0f);
}

namespace {

float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

} // namespace

glm::vec2 RotateByDegreesCenterVector(glm::vec2 angles, float degrees) {
    const glm::mat4 start = glm::eulerAngleYXZ(glm::radians(angles.y), glm::radians(angles.x), 0.0f);
    const glm::mat4 turned = start * glm::eulerAngleZ(glm::radians(degrees));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(turned, y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y))};
}

bool TrySetParent(Engine::Ref<Engine::SceneObject> object, Engine::SceneObject* parent) {
    Engine::SceneObject* moved = object.Get();
    if (!moved || moved->IsDestroying() || moved->Parent() == parent) return false;
    const glm::vec2 world = moved->WorldPosition();
    moved->SetParent(parent);
    moved->SetWorldPosition(world);
    return true;
}

SDL_FRect GetScreenSpaceRect(const Engine::UiSystem& ui, const Engine::RectTransform& element) {
    const Engine::Box box = element.CanvasBox();
    const SDL_FPoint topLeft = ui.ToPixels({box.Min.x, box.Max.y});
    const SDL_FPoint bottomRight = ui.ToPixels({box.Max.x, box.Min.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool RectTransformsOverlapInScreenSpace(const Engine::UiSystem& ui, const Engine::RectTransform& a,
                                        const Engine::RectTransform& b) {
    const SDL_FRect r = GetScreenSpaceRect(ui, a), s = GetScreenSpaceRect(ui, b);
    return r.x < s.x + s.w && s.x < r.x + r.w && r.y < s.y + s.h && s.y < r.y + r.h;
}

bool Copy(Engine::Ref<Engine::RectTransform> target, Engine::Ref<Engine::RectTransform> source) {
    Engine::RectTransform* to = target.Get();
    const Engine::RectTransform* from = source.Get();
    if (!to || !from) return false;
    to->AnchoredPosition = from->AnchoredPosition;
    to->SizeDelta = from->SizeDelta;
    to->Pivot = from->Pivot;
    to->AnchorMin = from->AnchorMin;
    to->AnchorMax = from->AnchorMax;
    to->MarkDirty();
    to->Owner().SetLocalScale(from->Owner().LocalScale());
    to->Owner().SetLocalRotation(from->Owner().LocalRotation());
    return true;
}

std::optional<float> GetCurveEndTime(const Engine::Curve* curve) {
    if (!curve || curve->Keys().empty()) return std::nullopt;
    return curve->Keys().back().Time;
}

Runtime::Task<> EvaluateCurve(Runtime::FrameLoop& loop, Engine::Curve curve, std::function<void(float)> step,
                              Runtime::CancellationToken token) {
    const double end = GetCurveEndTime(&curve).value_or(0);
    // The time is the sum of the frames' game seconds since the start, so a slowed game slows it.
    for (double elapsed = 0; elapsed < end; elapsed += loop.DeltaTime()) {
        TryInvoke(step, curve.Evaluate(static_cast<float>(elapsed)));
        co_await loop.Yield(Runtime::Phase::Update, token);
    }
}

} // namespace mox::core::extensions
