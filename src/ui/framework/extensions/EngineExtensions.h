#pragma once
/// Small operations on points, transforms and interface elements of the scene: turning points
/// about a centre, re-parenting in place, the screen rectangles of elements, copying an element's
/// layout, and playing a curve over frames. Main thread only.
#include <functional>
#include <optional>

#include <SDL2/SDL_rect.h>
#include <glm/vec2.hpp>

#include "engine/animation/Animation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace mox::core::extensions {

/// `point` turned clockwise about `center` by `radians`, in a y-up frame:
/// (c.x + d.x cos a + d.y sin a, c.y + d.y cos a - d.x sin a) with d = point - center.
[[nodiscard]] glm::vec2 RotateByRadians(glm::vec2 point, glm::vec2 center, float radians);
[[nodiscard]] glm::vec2 RotateByDegrees(glm::vec2 point, glm::vec2 center, float degrees);

/// The rotation with Euler angles (angles.x, angles.y, 0) in degrees followed by `degrees` about
/// z; answers the x and y Euler angles of the result, each in [0, 360). Euler angles apply z, then
/// x, then y.
[[nodiscard]] glm::vec2 RotateByDegreesCenterVector(glm::vec2 angles, float degrees);

/// Moves `object` under `parent` (null: to its scene's roots) keeping its world position. False,
/// and nothing done, when the object is gone or already has that parent.
bool TrySetParent(Engine::Ref<Engine::SceneObject> object, Engine::SceneObject* parent);

/// The element's rectangle in output pixels, from the top left of the output.
[[nodiscard]] SDL_FRect GetScreenSpaceRect(const Engine::UiSystem& ui, const Engine::RectTransform& element);
/// Whether the two elements' screen rectangles share some area; touching edges do not.
[[nodiscard]] bool RectTransformsOverlapInScreenSpace(const Engine::UiSystem& ui,
                                                      const Engine::RectTransform& a,
                                                      const Engine::RectTransform& b);

/// Copies the source's anchored position, size delta, pivot, anchors, local scale and rotation to
/// the target. False, and nothing changed, when either is gone.
bool Copy(Engine::Ref<Engine::RectTransform> target, Engine::Ref<Engine::RectTransform> source);

/// The time of the curve's last key; nothing for a missing or empty curve.
[[nodiscard]] std::optional<float> GetCurveEndTime(const Engine::Curve* curve);

/// Plays `curve` over frames: calls `step` (when set) with the curve's value at the elapsed game
/// time, first at once with 0, then once per update phase with the time since the start, while it
/// is below the curve's end. The value at the end itself is never delivered: a caller that needs
/// the final state sets it after awaiting. Cancelling `token` ends the task as cancelled at its next
/// wait.
Runtime::Task<> EvaluateCurve(Runtime::FrameLoop& loop, Engine::Curve curve, std::function<void(float)> step,
                              Runtime::CancellationToken token = {});

} // namespace mox::core::extensions
