#pragma once
/// The battle's orthographic camera. It looks along the lane, whose positions are scene units from
/// the player's end (0) to the opponent's (the level's width). At its closest zoom it shows 10 units
/// of height; the player may drag it along the lane and zoom out, never further than the scenery
/// allows, and it rises as it zooms out so that the ground line stays in view. The view never
/// reaches past either end of the lane, at the shape of the game's window (20 units wide at the
/// closest zoom on a 2:1 window); a level that fits the view locks it. The camera owns no state
/// beyond its own object; each level sets it up anew.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/graphics/Camera.h"
#include "engine/scene/Component.h"

namespace Game::Battle {

class WarfrayCamera final : public Engine::Component {
public:
    /// The closest zoom: half the visible height, in scene units.
    static constexpr float DefaultOrthographicSize = 5;
    /// Screen pixels of drag per scene unit of camera movement.
    static constexpr float DragPixelsPerUnit = 40;
    /// Zoom distance (pinch pixels, wheel steps) per unit of orthographic size.
    static constexpr float ZoomDistancePerUnit = 100;

    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayCamera"; }

    /// The engine camera it drives; the one on its own object when the scene leaves it empty.
    Engine::Ref<Engine::Camera> BattleCamera;

    /// Resets zoom and position for a level `levelWidth` units wide with its scenery's camera values.
    void SetUp(double levelWidth, float defaultCameraY, float maxCameraZoomOut, float zoomedOutYOffset);
    /// Follows a drag of `xMovement` screen pixels (positive to the right moves the view left).
    void MoveCamera(float xMovement);
    /// Zooms out by `distance` (in by a negative one), within the level's limits.
    void ZoomCamera(float distance);
    /// Puts the camera in front of every unit depth (units reach `unitZPositionMultiplier` deep).
    void UpdateZPosition(float unitZPositionMultiplier);

    /// The camera's local position for a wanted world position, kept so that the view at the
    /// current zoom stays within the lane; y keeps the camera's own.
    [[nodiscard]] glm::vec2 GetEndPosition(glm::vec2 worldPosition) const;

    struct ZoomTarget {
        glm::vec2 Position{0, 0};
        float Size = DefaultOrthographicSize;
    };
    /// Where a zoom by `distance` would put the camera (local position) and its orthographic size:
    /// the camera rises as it zooms out so that the ground stays in view, and stays within the lane.
    [[nodiscard]] ZoomTarget GetEndOrthographicSize(float distance) const;

    [[nodiscard]] bool IsLocked() const noexcept { return _lockCamera; }
    [[nodiscard]] double LevelWidth() const noexcept { return _levelWidth; }
    [[nodiscard]] float MaxZoomOut() const noexcept { return _maxCameraZoomOut; }
    [[nodiscard]] float DefaultCameraY() const noexcept { return _defaultCameraYPos; }
    [[nodiscard]] float ZoomedOutYOffset() const noexcept { return _zoomedOutYOffset; }
    [[nodiscard]] float OrthographicSize() const;
    /// The engine camera, also before this component has woken.
    [[nodiscard]] Engine::Camera& View() const { return Checked(); }

protected:
    void Awake() override;

private:
    Engine::Camera& Checked() const;
    /// `local` with x kept so that a view of orthographic size `size` stays within the lane.
    [[nodiscard]] glm::vec2 ClampToLane(glm::vec2 local, float size) const;

    /// Width over height of the view, from the game's window.
    [[nodiscard]] float Aspect() const;

    double _levelWidth = 20;
    bool _lockCamera = true;
    float _defaultCameraYPos = -3;
    float _maxCameraZoomOut = DefaultOrthographicSize;
    float _zoomedOutYOffset = 1.7f;
};

} // namespace Game::Battle
