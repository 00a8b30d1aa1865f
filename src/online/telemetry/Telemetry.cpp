/*
 * Gathers game events into a JSON array kept as text and posts them in batches. Initialize
 * subscribes to the pause, section and main scene messages, and Append turns each event into text
 * with the player's balances and the clock's time. A batch leaves when Tick has counted the
 * configured delay, or at once when the loaded game goes to the background. Sending takes the
 * pending text, puts it inside a header object with player and device data, and posts it.
 */
#include "online/telemetry/Telemetry.h"

#include "runtime/Log.h"

#include <stdexcept>

namespace Game::Services::Telemetry {

Telemetry::Telemetry(Game::Services::PlayerData::PlayerDataStore& playerDataStore, ServerTime& serverTime,
                     mox::platform::net::HttpPoster& poster, const TelemetrySettings& settings,
                     Runtime::FrameLoop& loop,
                     Runtime::ISubscriber<Game::Services::Utility::ApplicationFlow::Pause>& pauseSubscriber,
                     Runtime::IAsyncSubscriber<Game::Services::Menu::ToggleSection>& toggleSubscriber,
                     Runtime::ISubscriber<Game::Services::Menu::MainSceneLoaded>& mainSceneLoadedSubscriber)
    : _playerDataStore(playerDataStore),
      _serverTime(serverTime),
      _poster(poster),
      _settings(settings),
      _loop(loop),
      _pauseSubscriber(pauseSubscriber),
      _toggleSubscriber(toggleSubscriber),
      _mainSceneLoadedSubscriber(mainSceneLoadedSubscriber),
      _telemetryUrl(mox::platform::net::ParseEndpoint(_settings.Url)) {}

void Telemetry::Initialize() {
    ResetPending();
    // Drops earlier subscriptions, so that a repeated call does not record each message twice.
    _subscriptions.Clear();
    _subscriptions.Add(
        _pauseSubscriber.Subscribe([this](const Game::Services::Utility::ApplicationFlow::Pause& pause) {
            OnApplicationPausing(pause.State);
        }));
    _subscriptions.Add(
        _toggleSubscriber.Subscribe([this](Game::Services::Menu::ToggleSection toggle) -> Runtime::Task<> {
            OnSectionToggled(toggle.Section);
            return Runtime::CompletedTask();
        }));
    _subscriptions.Add(_mainSceneLoadedSubscriber.Subscribe(
        [this](const Game::Services::Menu::MainSceneLoaded&) { GameLoaded(); }));
    _sinceSend = 0;
    StartSend();
}

void Telemetry::ResetPending() {
    _telemetryBuilder = "[]";
    _eventCount = 0;
}

void Telemetry::Append(std::string_view key, Json data) {
    const auto& record = _playerDataStore.PlayerData();
    if (!record) throw std::logic_error("telemetry needs the live player record");
    // A record without currencies still gives an event, with the balances of a default Currencies.
    const auto balances = record->Currencies.value_or(Shared::Entities::PlayerData::Currencies{});
    const TelemetryEvent<Json> event{.Key = std::string(key),
                                     .Cups = balances.Cups,
                                     .Coins = balances.Coins,
                                     .Energy = balances.Energy,
                                     .Gems = balances.Gems,
                                     .Time = _serverTime.Now(),
                                     .Data = std::move(data)};

    // Both inserts go just before the closing bracket: "[]" becomes "[a]", then "[a,", "]" closes
    // it again and b makes "[a,b]". The count decides whether a comma is needed.
    if (_eventCount > 0) _telemetryBuilder.insert(_telemetryBuilder.size() - 1, ",");
    _telemetryBuilder.insert(_telemetryBuilder.size() - 1, ToJson(event).dump());
    ++_eventCount;
}

void Telemetry::OnApplicationPausing(bool paused) {
    if (!_gameLoaded) return;
    // Recorded before the send below, so the batch that leaves on the way to the background
    // includes this event.
    Enqueue(TelemetryKey::AppFocused, !paused);
    if (paused) StartSend();
}

void Telemetry::OnSectionToggled(SectionType section) {
    Enqueue(TelemetryKey::SectionToggled, std::string(mox::core::EnumName(section).value_or("None")));
}

void Telemetry::Tick() {
    _sinceSend += _loop.DeltaTime();
    // Whole milliseconds, as the loop's wait counts them.
    if (_sinceSend * 1000 >= static_cast<int>(_settings.DelayInSeconds * 1000)) {
        // Time past the delay is dropped, not carried over: with a delay of 10 seconds and a frame
        // at 10.3, the next send is due at 20.3 or later.
        _sinceSend = 0;
        StartSend();
    }
}

void Telemetry::StartSend() { Runtime::Forget(SendAllTelemetry()); }

std::string Telemetry::GetFullJsonData(std::string gameData, std::string_view events) {
    // Needs an object that already has a member, because a comma is put first: {"a":1} becomes
    // {"a":1, "Events":[...]}.
    gameData.insert(gameData.size() - 1, ", \"Events\":");
    gameData.insert(gameData.size() - 1, events);
    return gameData;
}

Runtime::Task<> Telemetry::SendAllTelemetry() {
    if (_eventCount <= 0) co_return;
    std::string events = std::move(_telemetryBuilder);
    // Restores the empty array after the move and before the wait, so events that arrive during
    // the request start the next batch.
    ResetPending();

    GameEventData header;
    if (const auto& record = _playerDataStore.PlayerData(); record && record->Identity)
        header.UserId = record->Identity->PlayerId;
    header.Version = _settings.Version;
    header.DeviceModel = _settings.Device.Model;
    header.OperatingSystem = _settings.Device.OperatingSystem;
    header.SystemLanguage = _settings.Device.Language;
    header.UtcOffset = _settings.UtcOffsetMilliseconds ? _settings.UtcOffsetMilliseconds() : 0.0;
    std::string body = GetFullJsonData(ToJson(header).dump(), events);

    // Nothing of the service is touched after the wait: the service may be gone by then.
    const std::shared_ptr<int> inFlight = _sendsInFlight;
    // Counted through the local pointer, which keeps the counter alive even if the service is
    // destroyed during the request.
    ++*inFlight;
    const mox::platform::net::HttpResult result =
        co_await _poster.Post(_telemetryUrl, "application/json", std::move(body));
    --*inFlight;
    // The events were taken out of the pending text above and are not put back, so a failed
    // request is not repeated.
    if (!result.Ok) throw std::runtime_error("telemetry batch lost: " + result.Error);
}

} // namespace Game::Services::Telemetry
