#pragma once
/// The two long-lived channels to the game server. Both reach the same endpoint with the same
/// options; only the "x-mox-server" header of each call ("main" or "storage") tells the server
/// which of its sides is to serve it. The channels stay open for the whole process.
///
/// The endpoint is "https://host[:port]" (the certificate and its name are verified) or, for a
/// server on this machine only, "http://127.x.x.x:port", "http://localhost:port" or
/// "http://[::1]:port". Any other http address is refused at construction.
#include "online/remote/RemoteChannel.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"

#include <concepts>
#include <memory>
#include <string>

namespace Game::Services::Connection {

struct ConnectionSettings {
    std::string Endpoint;
    int KeepAliveTimeMs = 5000;
    int KeepAliveTimeoutMs = 5000;
    /// How long a channel waits at most before it tries a lost server again.
    int MaxReconnectBackoffMs = 5000;
};

/// Registered with the container, it is built from the registered ConnectionSettings.
class ConnectionService final : public Runtime::IDisposable {
public:
    /// Opens both channels; throws std::invalid_argument for an endpoint it does not accept.
    ConnectionService(const ConnectionSettings& settings, Runtime::FrameLoop& loop);
    /// Over channels made elsewhere (tests, tools).
    /// (A template, so that the container never mistakes it for the constructor it calls.)
    template <std::derived_from<IRemoteChannel> Main, std::derived_from<IRemoteChannel> Storage>
    ConnectionService(std::shared_ptr<Main> mainChannel, std::shared_ptr<Storage> storageChannel)
        : _mainChannel(std::move(mainChannel)), _storageChannel(std::move(storageChannel)) {}

    /// Status, authorisation and profile calls.
    [[nodiscard]] const std::shared_ptr<IRemoteChannel>& MainChannel() const { return _mainChannel; }
    /// Player-save calls.
    [[nodiscard]] const std::shared_ptr<IRemoteChannel>& StorageChannel() const { return _storageChannel; }

    /// The container's dispose hook: the channels stay open until the process ends.
    void Dispose() override {}

private:
    std::shared_ptr<IRemoteChannel> _mainChannel;
    std::shared_ptr<IRemoteChannel> _storageChannel;
};

} // namespace Game::Services::Connection
