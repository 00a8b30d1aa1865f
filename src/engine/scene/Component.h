#pragma once
/// A behaviour or a part of a scene object: a sprite, a button, a game view. The object owns its
/// components. The life cycle, driven by the World:
///   Awake     once, on the object's first activation, after the injector has filled its fields;
///   OnEnable  each time it becomes enabled and its object active in the hierarchy;
///   Start     once, in the start-up phase before its first Update;
///   Update, AnimationUpdate, LateUpdate  every frame while enabled;
///   OnDisable each time it stops being enabled and active;
///   OnDestroy once, at the end of the frame in which it or its object was destroyed (awake ones only).
#include <string_view>

#include "engine/scene/Ref.h"

namespace Engine {

class SceneObject;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    [[nodiscard]] SceneObject& Owner() const noexcept { return *_owner; }
    [[nodiscard]] World& GetWorld() const noexcept;

    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy, and not being destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return _live; }
    [[nodiscard]] bool IsAwake() const noexcept { return _awake; }

    /// Destroys the component at the end of this frame.
    void Destroy();
    [[nodiscard]] bool IsDestroying() const noexcept { return _destroying; }

    /// The name templates know the component by; the registry sets it.
    [[nodiscard]] virtual std::string_view TypeName() const { return "Component"; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void AnimationUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;
    bool _destroying = false;
    bool _startQueued = false;
    std::uint32_t _liveIndex = 0;
};

} // namespace Engine
