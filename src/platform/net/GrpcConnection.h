#pragma once
/// A gRPC channel to one server and unary calls over it with raw byte bodies (the messages are
/// MessagePack; no protobuf is involved). The call runs on gRPC's threads; its completion is posted
/// to the main thread.
///
/// https endpoints verify the server's certificate against the system's roots and its name; http
/// endpoints (loopback only, see Endpoint.h) are plain. Loopback traffic never goes through a proxy.
#include "platform/net/Endpoint.h"
#include "platform/net/MainThreadPost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace grpc {
class Channel;
}

namespace mox::platform::net {

struct GrpcChannelSettings {
    int KeepAliveTimeMs = 5000;
    int KeepAliveTimeoutMs = 5000;
    /// Bounds gRPC's wait before it tries a lost server again (it doubles from about a second).
    int MaxReconnectBackoffMs = 5000;
    /// Gives this channel its own connection instead of sharing one with same-looking channels.
    bool OwnConnection = false;
    /// PEM roots for https; empty: the system's bundle.
    std::string RootCertificates;
};

struct UnaryResult {
    /// The gRPC status code; 0 is OK.
    int StatusCode = 0;
    std::string StatusMessage;
    std::vector<std::uint8_t> Response;
};

using Metadata = std::vector<std::pair<std::string, std::string>>;

class GrpcConnection {
public:
    GrpcConnection(const Endpoint& endpoint, const GrpcChannelSettings& settings,
                   std::shared_ptr<IMainThreadPost> post);
    ~GrpcConnection();
    GrpcConnection(const GrpcConnection&) = delete;
    GrpcConnection& operator=(const GrpcConnection&) = delete;

    /// Starts "/" + path with these metadata entries (names are lowered) and request bytes; `done`
    /// runs on the main thread once. The answer cancels the call (then `done` gets Cancelled).
    std::function<void()> StartUnary(const std::string& path, const Metadata& metadata,
                                     const std::vector<std::uint8_t>& request,
                                     std::function<void(UnaryResult)> done);

    /// Blocks until the channel is connected or the time is up; for tests and tools.
    bool WaitForConnected(int milliseconds);

    [[nodiscard]] const Endpoint& Target() const { return _endpoint; }

private:
    Endpoint _endpoint;
    std::shared_ptr<grpc::Channel> _channel;
    std::shared_ptr<IMainThreadPost> _post;
};

/// The system's bundle of trusted roots, or "" when none is found.
std::string SystemRootCertificates();

} // namespace mox::platform::net
