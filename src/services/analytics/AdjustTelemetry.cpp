/*
 * Counts player milestones in the saved history and sends an event when a count hits a chosen
 * value. A load of the main scene runs LoggedInGame, which turns the day of play into a retention
 * key and hands it to Log; Log also takes the level and video keys. It picks the counter for the
 * key, and Send passes the resulting name to the attribution service and the telemetry queue.
 * Initialize has to run before scene loads are noticed.
 */
#include "services/analytics/AdjustTelemetry.h"

#include "core/extensions/DateTimeExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Game::Services {

using Game::Services::Telemetry::TelemetryKey;

namespace {
constexpr std::array<std::int64_t, 5> WatchRewardedMilestones{1, 2, 3, 5, 15};
constexpr std::array<std::int64_t, 1> LevelCompleteMilestones{5};
} // namespace

AdjustTelemetry::AdjustTelemetry(Game::Services::PlayerData::PlayerDataStore& store, AdjustService& adjust,
                                 Runtime::ISubscriber<Messages::MainSceneLoaded>& sceneLoaded,
                                 Game::Services::Telemetry::Telemetry& telemetry, ServerTime& serverTime)
    : _store(store),
      _adjust(adjust),
      _sceneLoaded(sceneLoaded),
      _telemetry(telemetry),
      _serverTime(serverTime) {}

void AdjustTelemetry::Initialize() {
    _subscription = _sceneLoaded.Subscribe([this](const Messages::MainSceneLoaded&) { LoggedInGame(); });
}

std::int32_t AdjustTelemetry::DayOfPlay() const {
    const auto& record = _store.PlayerData();
    if (!record || !record->Stats || record->Stats->FirstPlayTime == 0) return 0;
    mox::core::DateTime first;
    try {
        first = mox::core::extensions::FromUnixTimestamp(record->Stats->FirstPlayTime);
    } catch (const std::out_of_range&) {
        return 0; // a first play outside the calendar is no day of play
    }
    const double days = (_serverTime.Now() - first).TotalDays();
    // Truncation makes day 1 run from 24 up to 48 hours after the first play: 47 hours are 1.96
    // days and give 1. The clamp keeps the cast within the int32 range, since converting a larger
    // double is undefined.
    return static_cast<std::int32_t>(std::trunc(std::clamp(days, -1e9, 1e9)));
}

void AdjustTelemetry::LoggedInGame() {
    // Only these exact days count; a start on day 4 changes no retention counter.
    switch (DayOfPlay()) {
    case 1:
        Log(AdjustTelemetryKey::D1Retained);
        break;
    case 3:
        Log(AdjustTelemetryKey::D3Retained);
        break;
    case 7:
        Log(AdjustTelemetryKey::D7Retained);
        break;
    default:
        break;
    }
}

void AdjustTelemetry::Log(std::string_view eventName) {
    const auto& record = _store.PlayerData();
    if (!record || !record->AdjustTelemetryHistory) return;
    auto& history = *record->AdjustTelemetryHistory;

    const auto milestone = [&](std::int64_t& counter, auto milestones) {
        // The counter keeps growing past the last milestone and is compared for equality, so the
        // third rewarded video sends "watch_rewarded_3" and the fourth sends nothing.
        ++counter;
        for (const std::int64_t reached : milestones)
            if (counter == reached) Send(std::string(eventName) + "_" + std::to_string(reached));
    };
    // Retention counts the starts of its day; the second one sends, and the counter steps past 2
    // so that later starts send nothing more.
    const auto retention = [&](std::int64_t& counter) {
        ++counter;
        if (counter != 2) return;
        ++counter;
        Send(std::string(eventName));
    };

    // A name outside these five changes no counter and sends nothing.
    if (eventName == AdjustTelemetryKey::WatchRewarded)
        milestone(history.ViewRewarded, WatchRewardedMilestones);
    else if (eventName == AdjustTelemetryKey::LevelComplete)
        milestone(history.LevelsCompleted, LevelCompleteMilestones);
    else if (eventName == AdjustTelemetryKey::D1Retained)
        retention(history.D1Ret);
    else if (eventName == AdjustTelemetryKey::D3Retained)
        retention(history.D3Ret);
    else if (eventName == AdjustTelemetryKey::D7Retained)
        retention(history.D7Ret);
}

void AdjustTelemetry::Send(const std::string& eventName) {
    // A name without a token is not tracked by the SDK but is still queued for telemetry, as
    // "level_complete_5_" with nothing after the last underscore.
    const std::string token = _adjust.TryGetToken(eventName).value_or("");
    _adjust.Log(eventName);
    _telemetry.Enqueue(TelemetryKey::ADJUST,
                       TelemetryKey::AdjustEvent{.KeyAndToken = eventName + "_" + token});
}

} // namespace Game::Services
