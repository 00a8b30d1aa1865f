#pragma once
/// The average frame rate over a window of game time, as the frame-rate monitors keep it: the mean
/// of the per-frame rates (time scale over the frame's scaled seconds), closed when the window's
/// time has run out. Three numbers and no allocation per frame.
#include <cstdint>
#include <optional>

namespace Game::Outside::Fps {

class FrameRateWindow {
public:
    explicit FrameRateWindow(float intervalSeconds)
        : _interval(intervalSeconds), _timeLeft(intervalSeconds) {}

    /// One frame. Answers the window's average when this frame closed it, and starts the next.
    /// A frame of no length (the loop stepped without time passing) has no rate and is skipped.
    std::optional<double> Add(float scaledDeltaSeconds, float timeScale = 1);

    /// Halves go to the even neighbour: 52.5 is 52, 53.5 is 54.
    [[nodiscard]] static std::int32_t Round(double average);

    [[nodiscard]] float Interval() const noexcept { return _interval; }
    void SetInterval(float seconds) noexcept { _interval = seconds; }
    /// Starts a fresh window of the interval.
    void Restart() noexcept;

private:
    float _interval;
    double _accum = 0;
    std::int32_t _frames = 0;
    float _timeLeft;
};

} // namespace Game::Outside::Fps
