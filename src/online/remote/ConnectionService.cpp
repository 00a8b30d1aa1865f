/*
 * Opens the two gRPC channels and carries single calls over them. The constructor checks the
 * endpoint and then gives each channel a connection of its own with the same settings. UnaryCall
 * turns a call's headers into metadata, waits for the result and either returns the response bytes
 * or throws.
 */
#include "online/remote/ConnectionService.h"

#include "online/remote/GrpcRemoteChannel.h"
#include "online/remote/RemoteCallError.h"

namespace Game::Services::Connection {

namespace net = mox::platform::net;

Runtime::Task<Reply> GrpcRemoteChannel::UnaryCall(std::shared_ptr<const CallContext> call) {
    // The headers are copied, since the context is shared and a filter may send it again after a
    // failure.
    net::Metadata metadata;
    metadata.reserve(call->Headers.size());
    for (const auto& header : call->Headers)
        metadata.emplace_back(header.Name, header.Value);
    // Held by the frame: the client that made the call may go before the answer comes.
    const auto connection = _connection;
    net::UnaryResult result = co_await connection->Unary(call->Path, std::move(metadata), call->Request);
    if (result.StatusCode != 0)
        throw RemoteCallError(static_cast<StatusCode>(result.StatusCode),
                              call->Path + ": " + result.StatusMessage);
    co_return std::move(result.Response);
}

ConnectionService::ConnectionService(const ConnectionSettings& settings, Runtime::FrameLoop& loop) {
    const auto endpoint = net::ParseEndpoint(settings.Endpoint);
    // An empty path or a lone "/" passes; "/api" throws here, before either connection is made.
    if (!endpoint.Path.empty() && endpoint.Path != "/")
        throw std::invalid_argument("server address \"" + settings.Endpoint +
                                    "\": the game server takes no path");
    const net::GrpcChannelSettings channel{.KeepAliveTimeMs = settings.KeepAliveTimeMs,
                                           .KeepAliveTimeoutMs = settings.KeepAliveTimeoutMs,
                                           .MaxReconnectBackoffMs = settings.MaxReconnectBackoffMs};
    _mainChannel =
        std::make_shared<GrpcRemoteChannel>(std::make_shared<net::GrpcConnection>(endpoint, channel, loop));
    _storageChannel =
        std::make_shared<GrpcRemoteChannel>(std::make_shared<net::GrpcConnection>(endpoint, channel, loop));
}

} // namespace Game::Services::Connection
