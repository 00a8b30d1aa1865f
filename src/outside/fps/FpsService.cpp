/*
 * Feeds each loop frame into a frame-rate window and enqueues the rounded average whenever a
 * window closes; frames that arrive before Initialize are dropped.
 */
#include "outside/fps/FpsService.h"

namespace Game::Outside::Fps {

using Game::Services::Telemetry::TelemetryKey;

void FpsService::Initialize() {
    _initialized = true;
    _window.Restart();
}

void FpsService::Tick() {
    AddFrame(static_cast<float>(_loop.DeltaTime()), static_cast<float>(_loop.TimeScale()));
}

void FpsService::AddFrame(float scaledDeltaSeconds, float timeScale) {
    if (!_initialized) return;
    if (const auto average = _window.Add(scaledDeltaSeconds, timeScale))
        _telemetry.Enqueue(TelemetryKey::GameFPS, FrameRateWindow::Round(*average));
}

} // namespace Game::Outside::Fps
