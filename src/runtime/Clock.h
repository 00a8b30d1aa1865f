#pragma once

#include <atomic>
#include <cstdint>

namespace Runtime {

/// 100-nanosecond ticks, the unit of the game's moments (the core layer's types count the same).
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
/// 1970-01-01T00:00:00 UTC in ticks since 0001-01-01T00:00:00.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

/// The device's clocks, handed to the code that needs them (the server clock, the frame driver)
/// so that nothing else reads the system time and tests choose the time.
class IClock {
public:
    virtual ~IClock() = default;
    /// The device's UTC time: ticks since 0001-01-01T00:00:00 UTC. The player may set it anywhere.
    [[nodiscard]] virtual std::int64_t UtcNowTicks() const = 0;
    /// Seconds on a clock that only moves forward, from an arbitrary start: for measuring frames.
    [[nodiscard]] virtual double MonotonicSeconds() const = 0;
};

/// The real clocks of the machine; only the game's start-up makes one.
class SystemClock final : public IClock {
public:
    [[nodiscard]] std::int64_t UtcNowTicks() const override;
    [[nodiscard]] double MonotonicSeconds() const override;
};

/// A clock that moves only when told to; for tests and replays. One thread moves it; any thread
/// may read it (the built-in server reads the game's clock on its own threads).
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t utcTicks = UnixEpochTicks, double monotonicSeconds = 0)
        : _utcTicks(utcTicks), _monotonicSeconds(monotonicSeconds) {}

    [[nodiscard]] std::int64_t UtcNowTicks() const override { return _utcTicks.load(); }
    [[nodiscard]] double MonotonicSeconds() const override { return _monotonicSeconds.load(); }

    /// Sets the UTC time alone, as a player changing the device's clock would.
    void SetUtcNowTicks(std::int64_t ticks) { _utcTicks.store(ticks); }
    /// Moves both clocks on by `seconds` (not negative).
    void Advance(double seconds);

private:
    std::atomic<std::int64_t> _utcTicks;
    std::atomic<double> _monotonicSeconds;
};

} // namespace Runtime
