#pragma once
/// The step that runs before the first scene: the engine's target frame rate, the serializer's
/// resolver chain and the remote-call channel provider.
///
/// The chain answers, in order: the configuration's table rows, the configuration's records, the
/// player's records, the standard types, the remote-call messages. The first call makes it the
/// default and sets the frame rate; every call makes a fresh channel provider with the two
/// keep-alive options and installs it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/remote/ConnectionService.h"
#include "serialization/Formatter.h"

namespace Game::App {

/// The options every channel to the game server is opened with.
class ChannelProvider {
public:
    using Option = std::pair<std::string, int>;

    explicit ChannelProvider(std::vector<Option> options) : _options(std::move(options)) {}

    [[nodiscard]] const std::vector<Option>& Options() const noexcept { return _options; }
    /// The value of the option `name`; `fallback` when it is not set.
    [[nodiscard]] int Value(std::string_view name, int fallback) const;
    /// The connection settings for `endpoint` under these options.
    [[nodiscard]] Game::Services::Connection::ConnectionSettings SettingsFor(std::string endpoint) const;

private:
    std::vector<Option> _options;
};

class Startup {
public:
    static constexpr int TargetFrameRate = 100;
    static constexpr std::string_view KeepAliveTime = "grpc.keepalive_time_ms";
    static constexpr std::string_view KeepAliveTimeout = "grpc.keepalive_timeout_ms";

    static void Initialize();

    /// Set once the default options have been installed.
    [[nodiscard]] static bool SerializerRegistered() noexcept;
    /// The serializer's default options; the standard ones before Initialize.
    [[nodiscard]] static const mox::serialization::SerializerOptions& SerializerOptions() noexcept;
    /// The engine's target frame rate as the start-up set it; 0 before Initialize.
    [[nodiscard]] static int FrameRate() noexcept;
    /// The installed channel provider; null before Initialize.
    [[nodiscard]] static std::shared_ptr<const ChannelProvider> Channels();
};

} // namespace Game::App
