#pragma once
/// The play driver's own scene, for testing the driver before the game stands behind it: named
/// buttons (one under a cover, some in a clipping list), a label that does not fit, a toggle, a
/// name field and a full-screen blocker. Its buttons make the faults the driver reports: `play_fail`
/// starts a task that fails with nobody awaiting it, `play_missing` asks for art that was never
/// built, `play_block` raises the blocker for half a second of game time, and `play_save` does
/// 150 ms of file work off the main thread, reported as in flight, then says how many frames it
/// took (always 1 under the driver, however slow the disk). One label shows a number drawn from
/// the seed. A label shows the
/// device clock and the frame count as of the last frame.
#include <memory>

#include "PlayDriver.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/ui/Label.h"

namespace Game::Play {

class TestSceneApplication final : public IPlayApplication {
public:
    static constexpr std::string_view ScenePath = "PlayTest/Scenes/Main";

    explicit TestSceneApplication(PlayContext& context);
    ~TestSceneApplication() override;
    TestSceneApplication(const TestSceneApplication&) = delete;
    TestSceneApplication& operator=(const TestSceneApplication&) = delete;

    [[nodiscard]] Engine::EngineHost& Host() override { return _host; }
    [[nodiscard]] Runtime::FrameLoop& Loop() override { return _loop; }
    [[nodiscard]] bool Blocked() override;
    void Close() override;

private:
    void Wire(Engine::Scene& scene);
    void ShowStatus();

    // The loop outlives the host: the host's phase hooks are subscriptions on it.
    Runtime::FrameLoop _loop;
    const Runtime::IClock& _clock;
    PendingOperations& _pending;
    Runtime::IRandom& _random;
    Engine::EngineHost _host;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLibrary> _templates;
    Engine::Ref<Engine::SceneObject> _blocker;
    Engine::Ref<Engine::Label> _status;
    Engine::Ref<Engine::Label> _clockLabel;
    Runtime::Subscription _showClock;
    int _clicks = 0;
    std::string _last;
};

} // namespace Game::Play
