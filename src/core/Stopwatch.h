#pragma once
/// Measures elapsed wall time for profiling and telemetry durations, on the steady clock.
/// Game logic never reads it: the frame's clock is what moves the game.
#include "core/TimeSpan.h"

#include <chrono>

namespace mox::core {

class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() {
        if (!_running) _startedAt = Clock::now(), _running = true;
    }
    void Stop() {
        if (_running) _accumulated += Clock::now() - _startedAt, _running = false;
    }
    /// Stopped, zero.
    void Reset() { _accumulated = {}, _running = false; }
    void Restart() { _accumulated = {}, _startedAt = Clock::now(), _running = true; }

    [[nodiscard]] bool IsRunning() const { return _running; }
    [[nodiscard]] TimeSpan Elapsed() const {
        return TimeSpan{_running ? _accumulated + (Clock::now() - _startedAt) : _accumulated};
    }

private:
    Clock::duration _accumulated{};
    Clock::time_point _startedAt{};
    bool _running = false;
};

} // namespace mox::core
