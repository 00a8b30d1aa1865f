#pragma once
/// Keyframed animation of scene objects: curves, clips that move the parts of a rig by child
/// path, a clip player, and animators whose states play clips and change on named triggers
/// ("run", "attack", "die"). Everything runs in the frame's animation phase, on scaled time.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
};

enum class CurveMode : std::uint8_t {
    Linear = 0,
    Step = 1,
    Smooth = 2
};

/// A value over time. Smooth eases in and out of each key (a cubic with flat tangents), which is
/// how a leg swings; before the first key and after the last the curve holds its end values.
class Curve {
public:
    Curve() = default;
    Curve(std::vector<Keyframe> keys, CurveMode mode = CurveMode::Linear);
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] float Duration() const { return _keys.empty() ? 0 : _keys.back().Time; }
    [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return _keys; }

private:
    std::vector<Keyframe> _keys;
    CurveMode _mode = CurveMode::Linear;
};

enum class AnimatedProperty : std::uint8_t {
    PositionX = 0,
    PositionY = 1,
    Rotation = 2,
    ScaleX = 3,
    ScaleY = 4,
    Alpha = 5,  // of the object's sprite, image or label
    Active = 6, // on above one half
    Fill = 7,   // of the object's sprite or image
};

struct AnimationTrack {
    std::string Path; // from the animated object; "" is the object itself
    AnimatedProperty Property = AnimatedProperty::Rotation;
    Curve Values;
};

struct AnimationClip {
    std::string Name;
    float Length = 0;
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1;
    /// Where a state that does not loop goes when its clip ends; empty: it holds its last frame.
    std::string Next;
};

/// The states of an animator and the triggers that switch them. Shared by every rig of a body
/// type, so that a hundred troopers hold one copy.
struct AnimatorController {
    std::string Name;
    std::vector<AnimatorState> States;
    std::string DefaultState;
    std::map<std::string, std::string, std::less<>> Triggers; // trigger -> state, from any state

    [[nodiscard]] const AnimatorState* Find(std::string_view state) const;
    /// Reads a controller file: `clips:` by name, `states:`, `default:`, `triggers:`.
    static std::shared_ptr<const AnimatorController> Load(Assets& content, std::string_view path);
};

/// Samples clips onto a subtree: resolves each track's path once and writes the properties.
class ClipBinding {
public:
    void Sample(SceneObject& root, const AnimationClip& clip, float time);

private:
    const AnimationClip* _bound = nullptr;
    std::vector<Ref<SceneObject>> _targets;
};

/// Plays one clip on its object (a coin's spin, a banner's drop).
class ClipPlayer final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ClipPlayer"; }
    std::shared_ptr<const AnimationClip> Clip;
    bool PlayOnAwake = true;
    float Speed = 1;

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    [[nodiscard]] float Time() const noexcept { return _time; }
    Event<> Finished;

protected:
    void Awake() override;
    void AnimationUpdate() override;

private:
    ClipBinding _binding;
    float _time = 0;
    bool _playing = false;
};

class Animator final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Animator"; }
    std::shared_ptr<const AnimatorController> Controller;
    float Speed = 1;

    /// Switches at the next animation phase to the state the trigger names; an unknown trigger
    /// is ignored (a rig that cannot "stun" simply does not).
    void SetTrigger(std::string_view trigger);
    void ResetTrigger();
    /// Switches at once to `state`, from its start.
    bool Play(std::string_view state);
    [[nodiscard]] const std::string& CurrentState() const noexcept { return _state; }
    /// Seconds of a state's clip at its speed (the length of "attack", to time the hit).
    [[nodiscard]] std::optional<float> StateLength(std::string_view state) const;
    /// 0 at the start of the current state, 1 at its end (beyond for a looping one).
    [[nodiscard]] float NormalizedTime() const;
    /// Raised with the state's name whenever one begins.
    Event<const std::string&> StateEntered;

protected:
    void Awake() override;
    void AnimationUpdate() override;

private:
    void Enter(const AnimatorState& state);
    ClipBinding _binding;
    std::string _state;
    const AnimatorState* _current = nullptr;
    std::string _pendingTrigger;
    float _time = 0;
};

} // namespace Engine
