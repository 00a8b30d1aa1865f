#include "online/clock/ServerTime.h"

#include <algorithm>

using mox::core::DateTime;
using mox::core::DateTimeKind;
using mox::core::TimeSpan;

TimeSpan ServerTime::SystemZoneOffset(DateTime utc) {
    const DateTime asUtc = utc.SpecifyKind(DateTimeKind::Utc);
    return asUtc.ToLocalTime() - asUtc;
}

ServerTime::ServerTime(const Runtime::IClock& deviceClock)
    : ServerTime(
          Functions{}, [&deviceClock] { return DateTime(deviceClock.UtcNowTicks(), DateTimeKind::Utc); },
          SystemZoneOffset) {}

ServerTime::ServerTime(Functions, DeviceClock deviceClock, ZoneOffset zoneOffset)
    : _deviceClock(std::move(deviceClock)),
      _zoneOffset(std::move(zoneOffset)),
      _lastKnownTime(_deviceClock()) {}

void ServerTime::Update(DateTime serverTime) {
    _offset = _deviceClock() - serverTime;
    _inFocus = true;
    // The zone's offset at the server's moment, not at the reading still held (before the first
    // reply that is the year 1, whose offset no zone database answers usefully).
    _localZoneTime = _zoneOffset(serverTime.SpecifyKind(DateTimeKind::Utc));
    _initialized = true;
    // A listener may unsubscribe while it runs: call a snapshot.
    const auto listeners = _updated;
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
    Refresh();
}

void ServerTime::Invalidate() {
    if (!_initialized) return;
    _lastKnownTime = _now;
    _inFocus = false;
}

void ServerTime::Tick() {
    if (_initialized) Refresh();
}

std::uint64_t ServerTime::SubscribeUpdated(std::function<void()> listener) {
    const auto id = _nextListener++;
    _updated.emplace_back(id, std::move(listener));
    return id;
}

void ServerTime::UnsubscribeUpdated(std::uint64_t id) {
    std::erase_if(_updated, [id](const auto& entry) { return entry.first == id; });
}

void ServerTime::Refresh() {
    _now = _inFocus ? (_deviceClock() - _offset).SpecifyKind(DateTimeKind::Utc) : _lastKnownTime;
    _today = DateTime(_now.Year(), _now.Month(), _now.Day());
    _localNow = (_now + _localZoneTime).SpecifyKind(DateTimeKind::Local);
}
