#pragma once
/// Measures the game's frame rate over windows of 30 seconds of game time and sends each window's
/// average to telemetry as "fps-value", for as long as the main scene lives.
#include "online/telemetry/Telemetry.h"
#include "outside/fps/FrameRateWindow.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"

namespace Game::Outside::Fps {

class FpsService final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    static constexpr float UpdateInterval = 30;

    FpsService(Game::Services::Telemetry::Telemetry& telemetry, Runtime::FrameLoop& loop)
        : _telemetry(telemetry), _loop(loop) {}

    void Initialize() override;
    void Tick() override;
    /// One frame of `scaledDeltaSeconds`; what Tick does with the loop's frame.
    void AddFrame(float scaledDeltaSeconds, float timeScale = 1);

private:
    Game::Services::Telemetry::Telemetry& _telemetry;
    Runtime::FrameLoop& _loop;
    FrameRateWindow _window{UpdateInterval};
    bool _initialized = false;
};

} // namespace Game::Outside::Fps
