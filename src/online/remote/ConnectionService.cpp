#include "online/remote/ConnectionService.h"

#include "online/remote/GrpcRemoteChannel.h"
#include "online/remote/RemoteCallError.h"

namespace Game::Services::Connection {

namespace net = mox::platform::net;

CallTask<Reply> GrpcRemoteChannel::UnaryCall(std::shared_ptr<const CallContext> call) {
    net::Metadata metadata;
    metadata.reserve(call->Headers.size());
    for (const auto& header : call->Headers)
        metadata.emplace_back(header.Name, header.Value);
    auto connection = _connection;
    net::UnaryResult result = co_await CallbackAwaiter<net::UnaryResult>(
        [connection, call, metadata = std::move(metadata)](CallbackAwaiter<net::UnaryResult>::Done done) {
            return connection->StartUnary(call->Path, metadata, call->Request, std::move(done));
        });
    if (result.StatusCode != 0)
        throw RemoteCallError(static_cast<StatusCode>(result.StatusCode),
                              call->Path + ": " + result.StatusMessage);
    co_return std::move(result.Response);
}

ConnectionService::ConnectionService(const ConnectionSettings& settings,
                                     std::shared_ptr<net::IMainThreadPost> post) {
    const auto endpoint = net::ParseEndpoint(settings.Endpoint);
    if (!endpoint.Path.empty() && endpoint.Path != "/")
        throw std::invalid_argument("server address \"" + settings.Endpoint +
                                    "\": the game server takes no path");
    const net::GrpcChannelSettings channel{.KeepAliveTimeMs = settings.KeepAliveTimeMs,
                                           .KeepAliveTimeoutMs = settings.KeepAliveTimeoutMs,
                                           .MaxReconnectBackoffMs = settings.MaxReconnectBackoffMs};
    _mainChannel =
        std::make_shared<GrpcRemoteChannel>(std::make_shared<net::GrpcConnection>(endpoint, channel, post));
    _storageChannel =
        std::make_shared<GrpcRemoteChannel>(std::make_shared<net::GrpcConnection>(endpoint, channel, post));
}

ConnectionService::ConnectionService(std::shared_ptr<IRemoteChannel> mainChannel,
                                     std::shared_ptr<IRemoteChannel> storageChannel)
    : _mainChannel(std::move(mainChannel)), _storageChannel(std::move(storageChannel)) {}

} // namespace Game::Services::Connection
