#pragma once
/// Gameplay events for the game's telemetry endpoint. Any part of the game hands Enqueue an event
/// key (TelemetryKey) and a small payload; the event is stamped with the player's balances and the
/// server time and appended, already as JSON, to the pending array. Every 25 seconds of frame time,
/// and whenever the application goes to the background once the main scene has loaded, all
/// pending events go out as one batch: the header (player and device) with the events as its
/// member "Events", posted as JSON. Sending is fire-and-forget: a batch whose post fails is lost,
/// and its failure only logged. Main thread only.
///
/// Registered with the container, it starts at the initialise hook (subscriptions to the pause
/// relay, the footer's section switch and the main scene's load, and the first send) and counts
/// its 25 seconds at the per-frame tick, in the frame loop's scaled time.
#include "online/clock/ServerTime.h"
#include "online/shared/ApplicationFlow.h"
#include "online/shared/MenuMessages.h"
#include "online/telemetry/TelemetryJson.h"
#include "online/telemetry/TelemetryKey.h"
#include "platform/device/DeviceFacts.h"
#include "platform/net/Endpoint.h"
#include "platform/net/HttpPoster.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Game::Services::Telemetry {

/// One event. Time is kept with it but, as a moment, never written.
template <class T>
struct TelemetryEvent {
    std::string Key;
    std::int64_t Cups = 0;
    std::int64_t Coins = 0;
    std::int64_t Energy = 0;
    std::int64_t Gems = 0;
    mox::core::DateTime Time;
    T Data;
    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Key", &TelemetryEvent::Key),     Field("Cups", &TelemetryEvent::Cups),
                          Field("Coins", &TelemetryEvent::Coins), Field("Energy", &TelemetryEvent::Energy),
                          Field("Gems", &TelemetryEvent::Gems),   Field("Time", &TelemetryEvent::Time),
                          Field("Data", &TelemetryEvent::Data)};
    }
};

struct TelemetrySettings {
    /// The endpoint, whose path is "/proc/".
    std::string Url;
    std::string Version;
    mox::platform::device::DeviceFacts Device;
    std::function<double()> UtcOffsetMilliseconds = mox::platform::device::CurrentUtcOffsetMilliseconds;
    float DelayInSeconds = 25;
};

class Telemetry final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    /// The batch header; Events is added to it when the batch is joined.
    struct GameEventData {
        std::optional<std::string> UserId;
        std::optional<std::string> Version;
        std::optional<std::string> DeviceModel;
        std::optional<std::string> OperatingSystem;
        std::optional<std::string> SystemLanguage;
        double UtcOffset = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("UserId", &GameEventData::UserId),
                              Field("Version", &GameEventData::Version),
                              Field("DeviceModel", &GameEventData::DeviceModel),
                              Field("OperatingSystem", &GameEventData::OperatingSystem),
                              Field("SystemLanguage", &GameEventData::SystemLanguage),
                              Field("UtcOffset", &GameEventData::UtcOffset)};
        }
    };

    /// Throws std::invalid_argument for a URL that is not https (or http to loopback).
    Telemetry(Game::Services::PlayerData::PlayerDataStore& playerDataStore, ServerTime& serverTime,
              mox::platform::net::HttpPoster& poster, const TelemetrySettings& settings,
              Runtime::FrameLoop& loop,
              Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
              Runtime::IAsyncSubscriber<Game::Services::Menu::ToggleSection>& toggleSubscriber,
              Runtime::ISubscriber<Game::Services::Menu::MainSceneLoaded>& mainSceneLoadedSubscriber);

    /// The initialise hook: an empty pending array, the three subscriptions and the first (empty)
    /// pass of the send loop.
    void Initialize() override;
    /// The send loop: a send every 25 seconds of scaled frame time.
    void Tick() override;

    /// Adds one event; the live record must exist.
    template <class T>
    void Enqueue(std::string_view key, const T& extraData) {
        Append(key, ToJson(extraData));
    }

    /// The main scene has loaded: from now on going to the background sends at once.
    void GameLoaded() { _gameLoaded = true; }
    /// The pause relay's message: true when the application goes to the background.
    void OnApplicationPausing(bool paused);
    void OnSectionToggled(SectionType section);

    /// Posts everything pending as one batch; nothing when nothing is pending. The batch leaves the
    /// pending array at once, so a failure loses it.
    Runtime::Task<> SendAllTelemetry();

    /// The full text of a batch: the header with the member "Events" added last.
    static std::string GetFullJsonData(std::string gameData, std::string_view events);

    [[nodiscard]] int PendingCount() const { return _eventCount; }
    /// Posts started and not yet answered.
    [[nodiscard]] int SendsInFlight() const { return *_sendsInFlight; }
    [[nodiscard]] const std::string& PendingEvents() const { return _telemetryBuilder; }

private:
    void Append(std::string_view key, Json data);
    void ResetPending();
    void StartSend();

    Game::Services::PlayerData::PlayerDataStore& _playerDataStore;
    ServerTime& _serverTime;
    mox::platform::net::HttpPoster& _poster;
    TelemetrySettings _settings;
    Runtime::FrameLoop& _loop;
    Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& _pauseSubscriber;
    Runtime::IAsyncSubscriber<Game::Services::Menu::ToggleSection>& _toggleSubscriber;
    Runtime::ISubscriber<Game::Services::Menu::MainSceneLoaded>& _mainSceneLoadedSubscriber;
    Runtime::DisposableBag _subscriptions;
    mox::platform::net::Endpoint _telemetryUrl;
    std::string _telemetryBuilder = "[]";
    int _eventCount = 0;
    bool _gameLoaded = false;
    double _sinceSend = 0;
    // Shared with the sends, which may outlive the service until the loop shuts down.
    std::shared_ptr<int> _sendsInFlight = std::make_shared<int>(0);
};

} // namespace Game::Services::Telemetry
