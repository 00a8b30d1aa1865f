#pragma once
/// The touch blocker as a scene object: a full-screen raycast target on the topmost canvas,
/// active while it blocks. Whoever places the blocker (the window registry) assigns its object;
/// until then, or once it is destroyed, there is no blocker and blocking does nothing.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/common/IInputBlocker.h"

namespace Game::UI::Common {

class SceneTouchBlocker final : public IInputBlocker {
public:
    SceneTouchBlocker() = default;
    explicit SceneTouchBlocker(Engine::Ref<Engine::SceneObject> blocker) : _blocker(blocker) {}

    void Assign(Engine::Ref<Engine::SceneObject> blocker) { _blocker = blocker; }

    Runtime::Task<bool> WaitForBlocker() override { return Runtime::FromResult(static_cast<bool>(_blocker)); }
    [[nodiscard]] bool IsBlocking() const override {
        const Engine::SceneObject* blocker = _blocker.Get();
        return blocker && blocker->ActiveSelf();
    }
    void SetBlocking(bool block) override {
        if (Engine::SceneObject* blocker = _blocker.Get()) blocker->SetActive(block);
    }

private:
    Engine::Ref<Engine::SceneObject> _blocker;
};

} // namespace Game::UI::Common
