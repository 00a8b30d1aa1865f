/*
 * Sends raw byte requests over one gRPC channel and brings each answer back to the task that
 * awaits it. Unary starts the call and polls its outcome on the frame loop, while gRPC's callback
 * fills that outcome from another thread. Callback and task share one InFlight, so either may go
 * first; a task destroyed early cancels its call. The counter of open calls is shared in the same
 * way, and the destructor waits on it for a limited time.
 */
#include "platform/net/GrpcConnection.h"

#include "platform/net/ForeignCompletion.h"
#include "runtime/PendingOperations.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/byte_buffer.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace mox::platform::net {

namespace {

// What gRPC reads and writes during a call. The callback holds a share, so context and buffers
// stay alive until gRPC is done, even after the awaiting task is destroyed.
struct InFlight {
    grpc::ClientContext Context;
    grpc::ByteBuffer Request;
    grpc::ByteBuffer Response;
    ForeignCompletion<UnaryResult> Outcome;
};

/// Lives in the calling task's frame: when the frame goes before the answer, the call is told to
/// stop. gRPC then completes it as Cancelled on its own thread, and nobody is left to hear it.
class CancelUnlessAnswered {
public:
    explicit CancelUnlessAnswered(std::shared_ptr<InFlight> call) : _call(std::move(call)) {}
    CancelUnlessAnswered(const CancelUnlessAnswered&) = delete;
    CancelUnlessAnswered& operator=(const CancelUnlessAnswered&) = delete;
    ~CancelUnlessAnswered() {
        if (!_call->Outcome.IsDone()) _call->Context.TryCancel();
    }

private:
    std::shared_ptr<InFlight> _call;
};

std::vector<std::uint8_t> Flatten(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::vector<std::uint8_t> bytes;
    // A buffer that cannot be dumped gives the same empty result as an empty answer.
    if (!buffer.Dump(&slices).ok()) return bytes;
    bytes.reserve(buffer.Length());
    for (const auto& slice : slices)
        bytes.insert(bytes.end(), slice.begin(), slice.end());
    return bytes;
}

// gRPC accepts only lowercase metadata names. The lambda takes unsigned char because std::tolower
// is undefined for most negative values.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string SystemRootCertificates() {
    // The first file that opens wins, and its text is returned even when empty.
    for (const char* path : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
        std::ifstream file(path, std::ios::binary);
        if (!file) continue;
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return {};
}

GrpcConnection::GrpcConnection(const Endpoint& endpoint, const GrpcChannelSettings& settings,
                               Runtime::FrameLoop& loop)
    : _endpoint(endpoint), _loop(loop) {
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, settings.KeepAliveTimeMs);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, settings.KeepAliveTimeoutMs);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, settings.MaxReconnectBackoffMs);
    // The first wait must not exceed the limit: with a limit of 500 ms both values become 500,
    // with 5000 they stay 1000.
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, std::min(1000, settings.MaxReconnectBackoffMs));
    arguments.SetInt(GRPC_ARG_MIN_RECONNECT_BACKOFF_MS, std::min(1000, settings.MaxReconnectBackoffMs));
    if (settings.OwnConnection) arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    // A proxy taken from the environment must never see traffic meant for this machine.
    if (endpoint.Loopback) arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);

    std::shared_ptr<grpc::ChannelCredentials> credentials;
    if (endpoint.Secure()) {
        grpc::SslCredentialsOptions ssl;
        ssl.pem_root_certs =
            settings.RootCertificates.empty() ? SystemRootCertificates() : settings.RootCertificates;
        credentials = grpc::SslCredentials(ssl);
    } else {
        credentials = grpc::InsecureChannelCredentials();
    }
    _channel = grpc::CreateCustomChannel(endpoint.Authority(), credentials, arguments);
}

GrpcConnection::~GrpcConnection() {
    // The calls of destroyed tasks have been cancelled and end at once on gRPC's threads; wait for
    // them, so that no completion runs while the channel, or the process, goes away.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A completion later than the deadline still finds the counter alive, since its callback owns
    // a share.
    while (_callsInFlight->load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Runtime::Task<UnaryResult> GrpcConnection::Unary(std::string path, Metadata metadata,
                                                 std::vector<std::uint8_t> request) {
    auto call = std::make_shared<InFlight>();
    for (const auto& [name, value] : metadata)
        call->Context.AddMetadata(Lower(name), value);
    // The slice copies the bytes, so the call does not depend on request afterwards.
    grpc::Slice slice(request.data(), request.size());
    call->Request = grpc::ByteBuffer(&slice, 1);

    grpc::GenericStub stub(_channel);
    // Counted before the call starts, because the callback may run on another thread before
    // UnaryCall returns; counting later could take the number below zero.
    _callsInFlight->fetch_add(1, std::memory_order_acq_rel);
    auto pending = std::make_shared<Runtime::PendingOperations::Operation>(
        Runtime::PendingOperations::BeginWatched(Runtime::PendingOperations::Kind::Network));
    stub.UnaryCall(&call->Context, "/" + path, grpc::StubOptions(), &call->Request, &call->Response,
                   [call, inFlight = _callsInFlight, pending](const grpc::Status& status) {
                       UnaryResult result;
                       result.StatusCode = static_cast<int>(status.error_code());
                       result.StatusMessage = status.error_message();
                       if (status.ok()) result.Response = Flatten(call->Response);
                       // The result is published before the count drops and the operation
                       // finishes, so whoever sees the network work end can already find the
                       // answer.
                       call->Outcome.Complete(std::move(result));
                       inFlight->fetch_sub(1, std::memory_order_acq_rel);
                       pending->Finish();
                   });
    // Must stand before the co_await: destroying the suspended frame runs this destructor. After a
    // normal answer IsDone is still true, so nothing is cancelled.
    const CancelUnlessAnswered cancel(call);
    co_await _loop.WaitUntil([call] { return call->Outcome.IsDone(); });
    co_return call->Outcome.Take();
}

bool GrpcConnection::WaitForConnected(int milliseconds) {
    return _channel->WaitForConnected(std::chrono::system_clock::now() +
                                      std::chrono::milliseconds(milliseconds));
}

} // namespace mox::platform::net
