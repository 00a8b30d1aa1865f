#pragma once
/// A gRPC channel to one server and unary calls over it with raw byte bodies (the messages are
/// MessagePack; no protobuf is involved). The call runs on gRPC's threads; the task that awaits it
/// resumes on the main thread, in the frame loop's update phase.
///
/// https endpoints verify the server's certificate against the system's roots and its name; http
/// endpoints (loopback only, see Endpoint.h) are plain. Loopback traffic never goes through a proxy.
#include "platform/net/Endpoint.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

#include <atomic>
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
    GrpcConnection(const Endpoint& endpoint, const GrpcChannelSettings& settings, Runtime::FrameLoop& loop);
    /// Waits up to two seconds for calls still in flight (cancelled ones end at once).
    ~GrpcConnection();
    GrpcConnection(const GrpcConnection&) = delete;
    GrpcConnection& operator=(const GrpcConnection&) = delete;

    /// Calls "/" + path with these metadata entries (names are lowered) and request bytes. A status
    /// other than OK is a result, not a failure. Destroying the task before the answer (its awaiter
    /// went) cancels the call; a loop that shuts down ends it with Runtime::OperationCanceled.
    Runtime::Task<UnaryResult> Unary(std::string path, Metadata metadata, std::vector<std::uint8_t> request);

    /// Calls started and not yet completed by gRPC, cancelled ones until gRPC has let them go; for
    /// tests and tools.
    [[nodiscard]] int CallsInFlight() const { return _callsInFlight->load(std::memory_order_acquire); }

    /// Blocks until the channel is connected or the time is up; for tests and tools.
    bool WaitForConnected(int milliseconds);

    [[nodiscard]] const Endpoint& Target() const { return _endpoint; }

private:
    Endpoint _endpoint;
    std::shared_ptr<grpc::Channel> _channel;
    Runtime::FrameLoop& _loop;
    // Shared with the completions, which gRPC may run after the connection is gone.
    std::shared_ptr<std::atomic<int>> _callsInFlight = std::make_shared<std::atomic<int>>(0);
};

/// The system's bundle of trusted roots, or "" when none is found.
std::string SystemRootCertificates();

} // namespace mox::platform::net
