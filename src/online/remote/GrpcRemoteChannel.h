#pragma once
/// IRemoteChannel over a real gRPC connection.
#include "online/remote/RemoteChannel.h"
#include "platform/net/GrpcConnection.h"

#include <memory>

namespace Game::Services::Connection {

class GrpcRemoteChannel final : public IRemoteChannel {
public:
    explicit GrpcRemoteChannel(std::shared_ptr<mox::platform::net::GrpcConnection> connection)
        : _connection(std::move(connection)) {}

    /// A status other than OK (no server included: Unavailable) raises RemoteCallError.
    Runtime::Task<Reply> UnaryCall(std::shared_ptr<const CallContext> call) override;

    [[nodiscard]] mox::platform::net::GrpcConnection& Connection() { return *_connection; }

private:
    std::shared_ptr<mox::platform::net::GrpcConnection> _connection;
};

} // namespace Game::Services::Connection
