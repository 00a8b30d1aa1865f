#pragma once
/// Decides which attribution milestones to send: day-1, day-3 and day-7 retention, the fifth
/// completed campaign level and rewarded-video milestones. What was already counted is kept in
/// PlayerData::AdjustTelemetryHistory, and every sent event is mirrored into the game's telemetry
/// as "adjust". A retention event goes out once per player, at the second start of the main scene
/// on its day of play.
#include "online/clock/ServerTime.h"
#include "online/telemetry/Telemetry.h"
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "services/analytics/AdjustService.h"
#include "services/messages/MenuMessages.h"

#include <cstdint>
#include <string_view>

namespace Game::Services {

namespace AdjustTelemetryKey {
inline constexpr std::string_view D1Retained = "d1_retained";
inline constexpr std::string_view D3Retained = "d3_retained";
inline constexpr std::string_view D7Retained = "d7_retained";
inline constexpr std::string_view LevelComplete = "level_complete";
inline constexpr std::string_view WatchRewarded = "watch_rewarded";
} // namespace AdjustTelemetryKey

class AdjustTelemetry final : public Runtime::IInitializable, public Runtime::IDisposable {
public:
    AdjustTelemetry(Game::Services::PlayerData::PlayerDataStore& store, AdjustService& adjust,
                    Runtime::ISubscriber<Messages::MainSceneLoaded>& sceneLoaded,
                    Game::Services::Telemetry::Telemetry& telemetry, ServerTime& serverTime);

    /// Checks retention on every load of the main scene.
    void Initialize() override;
    void Dispose() override {}

    /// Counts the event and sends it when the count reaches one of its milestones.
    void Log(std::string_view eventName);
    /// The retention check of one start of the main scene.
    void LoggedInGame();
    /// Whole days since the first play; 0 before it was recorded.
    [[nodiscard]] std::int32_t DayOfPlay() const;

private:
    void Send(const std::string& eventName);

    Game::Services::PlayerData::PlayerDataStore& _store;
    AdjustService& _adjust;
    Runtime::ISubscriber<Messages::MainSceneLoaded>& _sceneLoaded;
    Game::Services::Telemetry::Telemetry& _telemetry;
    ServerTime& _serverTime;
    Runtime::Subscription _subscription;
};

} // namespace Game::Services
