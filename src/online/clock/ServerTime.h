#pragma once
/// The game clock. Every time-based rule (energy refill, the idle safe, the battle clock, save
/// stamps, telemetry) reads it instead of the device's clock. It starts from the server's time in
/// the start-up status reply and from then on runs on the device's UTC clock shifted by the
/// offset measured at that reply. Its readings change only at Update and at the once-per-frame
/// Tick, so all code within one frame sees the same moment.
///
/// Before the status reply, Now, Today and LocalNow hold the zero moment 0001-01-01 00:00:00 and
/// the device clock is not consulted. Main thread only.
#include "core/DateTime.h"
#include "core/TimeSpan.h"
#include "runtime/Clock.h"
#include "runtime/Container.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

///
/// Registered with the container, it ticks once per frame in the update phase, before the waits.
class ServerTime final : public Runtime::ITickable {
public:
    /// The device's current UTC time.
    using DeviceClock = std::function<mox::core::DateTime()>;
    /// The device time zone's offset from UTC (local minus UTC) at a UTC moment.
    using ZoneOffset = std::function<mox::core::TimeSpan(mox::core::DateTime utc)>;

    /// The system's time zone.
    static mox::core::TimeSpan SystemZoneOffset(mox::core::DateTime utc);

    /// On the device's clock and the system's time zone; the container's choice.
    explicit ServerTime(const Runtime::IClock& deviceClock);
    /// On any clock and zone (tests, tools).
    template <class Clock>
        requires std::is_invocable_r_v<mox::core::DateTime, Clock&>
    explicit ServerTime(Clock deviceClock, ZoneOffset zoneOffset = SystemZoneOffset)
        : ServerTime(Functions{}, DeviceClock(std::move(deviceClock)), std::move(zoneOffset)) {}

    /// The server time, refreshed once per frame; UTC.
    [[nodiscard]] mox::core::DateTime Now() const { return _now; }
    /// Now's UTC date at 00:00:00, unmarked.
    [[nodiscard]] mox::core::DateTime Today() const { return _today; }
    /// Now moved into the device's time zone.
    [[nodiscard]] mox::core::DateTime LocalNow() const { return _localNow; }
    [[nodiscard]] bool Initialized() const { return _initialized; }

    /// Sets the clock from a server timestamp: measures the offset to the device clock and the zone
    /// offset at that timestamp, then refreshes the readings and tells the Updated listeners.
    void Update(mox::core::DateTime serverTime);
    /// Freezes Now at its current reading until the next Update; nothing once not initialised.
    void Invalidate();
    /// The per-frame tick: refreshes the readings once initialised.
    void Tick() override;

    /// Called after every Update. Answers an id for UnsubscribeUpdated.
    std::uint64_t SubscribeUpdated(std::function<void()> listener);
    void UnsubscribeUpdated(std::uint64_t id);

private:
    struct Functions {};
    ServerTime(Functions, DeviceClock deviceClock, ZoneOffset zoneOffset);
    void Refresh();

    DeviceClock _deviceClock;
    ZoneOffset _zoneOffset;
    bool _initialized = false;
    bool _inFocus = false;
    mox::core::DateTime _now;
    mox::core::DateTime _today;
    mox::core::DateTime _localNow;
    mox::core::DateTime _lastKnownTime;
    mox::core::TimeSpan _offset;
    mox::core::TimeSpan _localZoneTime;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _updated;
    std::uint64_t _nextListener = 1;
};
