/*
 * Settles which environment the attribution SDK runs in, starts it, and later resolves event names
 * to tokens for tracking. Initialize reads the device id, lets FindTestDevice search the
 * configuration unless the build is a development one, and passes the result to the SDK. Log goes
 * through TryGetToken and stays silent for an unknown name. Both lookups read the configuration
 * database when called, so it has to be loaded before them.
 */
#include "services/analytics/AdjustService.h"

#include "runtime/Log.h"

#include <algorithm>
#include <cctype>

namespace Game::Services {

using mox::platform::analytics::AttributionConfig;
using mox::platform::analytics::AttributionEnvironment;
using mox::platform::analytics::AttributionLogLevel;

namespace {
std::string Lower(std::string text) {
    // std::tolower is undefined for negative char values, so each character is taken as unsigned
    // char first.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

AdjustService::AdjustService(GameConfigService& gameConfig, mox::platform::analytics::IAttributionSdk& sdk,
                             mox::platform::device::IDeviceId& deviceId, AttributionSettings& settings)
    : _gameConfig(gameConfig), _sdk(sdk), _deviceId(deviceId), _settings(settings) {}

std::optional<std::string> AdjustService::FindTestDevice(const std::string& deviceId) const {
    for (const auto& row : _gameConfig.Database().Get<Game::Config::DevicesTable>().All()) {
        // This test stands before the empty-id check, so a row such as "Bot-1" matches even when
        // the device id could not be read.
        if (Lower(row.ID).find("bot") != std::string::npos) return row.Description;
        // Every text contains the empty one: a device without an id would match every row.
        if (deviceId.empty()) continue;
        if (row.ID == deviceId || row.ID.find(deviceId) != std::string::npos) return row.Description;
    }
    return std::nullopt;
}

void AdjustService::Initialize() {
    std::string deviceId;
    try {
        deviceId = _deviceId.GetDeviceId();
    } catch (const std::exception& failure) {
        // A failed read is logged and leaves the id empty, and the SDK still starts.
        Runtime::Log::Exception(failure, "AdjustService :: device id");
    }
    AttributionEnvironment environment = AttributionEnvironment::Production;
    // A development build goes to the sandbox without searching the table.
    if (_settings.DevelopmentBuild) {
        environment = AttributionEnvironment::Sandbox;
    } else if (const auto description = FindTestDevice(deviceId)) {
        environment = AttributionEnvironment::Sandbox;
        Runtime::Log::Message("AdjustService :: Sandbox Activated :: For :: " + *description);
    }
    _sdk.Start(AttributionConfig{.AppToken = _settings.AppToken,
                                 .Environment = environment,
                                 .LogLevel = AttributionLogLevel::Info,
                                 .SendInBackground = true,
                                 .AttributionChanged = [] {}});
}

std::optional<std::string> AdjustService::TryGetToken(std::string_view eventName) const {
    for (const auto& row : _gameConfig.Database().Get<Game::Config::AdjustDataTable>().All())
        if (row.EventName == eventName) return row.KeyAndroid;
    return std::nullopt;
}

void AdjustService::Log(std::string_view eventLongName) {
    if (const auto token = TryGetToken(eventLongName)) _sdk.TrackEvent(*token);
}

} // namespace Game::Services
