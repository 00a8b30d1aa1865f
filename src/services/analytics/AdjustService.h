#pragma once
/// Starts the attribution SDK and tracks events by name, turning each name into the SDK's event
/// token through the configuration's AdjustData rows. Development builds and listed test devices
/// use the SDK's sandbox, so that testers' installs do not count.
#include "platform/analytics/AttributionSdk.h"
#include "platform/device/DeviceId.h"
#include "runtime/Container.h"
#include "services/config/GameConfigService.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::Services {

/// Build settings of the attribution start.
struct AttributionSettings {
    std::string AppToken;
    bool DevelopmentBuild = false;
};

class AdjustService final : public Runtime::IInitializable {
public:
    AdjustService(GameConfigService& gameConfig, mox::platform::analytics::IAttributionSdk& sdk,
                  mox::platform::device::IDeviceId& deviceId, AttributionSettings& settings);

    /// Starts the SDK in the sandbox or in production.
    void Initialize() override;

    /// The SDK token of an event name, from the first row with exactly that name.
    [[nodiscard]] std::optional<std::string> TryGetToken(std::string_view eventName) const;
    /// Tracks the event when it has a token; nothing otherwise.
    void Log(std::string_view eventLongName);

    /// Whether this device is one of the test devices: the first row whose ID is the device id,
    /// holds it, or holds "bot" in any case. An empty or unreadable device id matches no row
    /// except the "bot" rows, which mark every device. Answers the row's description.
    [[nodiscard]] std::optional<std::string> FindTestDevice(const std::string& deviceId) const;

private:
    GameConfigService& _gameConfig;
    mox::platform::analytics::IAttributionSdk& _sdk;
    mox::platform::device::IDeviceId& _deviceId;
    AttributionSettings& _settings;
};

} // namespace Game::Services
