/*
 * Averages per-frame rates until the window's scaled time is used up, then restarts itself.
 */
#include "outside/fps/FrameRateWindow.h"

#include <cmath>

namespace Game::Outside::Fps {

std::optional<double> FrameRateWindow::Add(float scaledDeltaSeconds, float timeScale) {
    // The negated test also rejects NaN, which would otherwise poison the sum.
    if (!(scaledDeltaSeconds > 0) || !std::isfinite(scaledDeltaSeconds)) return std::nullopt;
    _timeLeft -= scaledDeltaSeconds;
    // At time scale 2, a scaled frame of 0.04 s counts as 50 frames per second.
    _accum += static_cast<double>(timeScale) / static_cast<double>(scaledDeltaSeconds);
    ++_frames;
    if (_timeLeft > 0) return std::nullopt;
    const double average = _accum / _frames;
    Restart();
    return average;
}

std::int32_t FrameRateWindow::Round(double average) {
    return static_cast<std::int32_t>(std::nearbyint(average));
}

void FrameRateWindow::Restart() noexcept {
    _accum = 0;
    _frames = 0;
    _timeLeft = _interval;
}

} // namespace Game::Outside::Fps
