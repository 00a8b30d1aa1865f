// A call whose awaiter goes away must not stay open: against a peer that accepts the connection
// and never says a word, nothing but the cancellation ends the call.
#include "platform/net/GrpcConnection.h"

#include <gtest/gtest.h>

#include "LoopbackListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace mox::platform::net;

/// Listens on 127.0.0.1, accepts one connection, completes the HTTP/2 handshake with an empty
/// SETTINGS frame and then reads and ignores everything: a server that never answers a call.
class SilentPeer {
public:
    SilentPeer() : _listener(tests::ListenOnLoopback(_port)) {
        _thread = std::thread([this] { Serve(); });
    }
    ~SilentPeer() {
        ::shutdown(_listener, SHUT_RDWR);
        if (const int peer = _peer.load(); peer >= 0) ::shutdown(peer, SHUT_RDWR);
        _thread.join();
        ::close(_listener);
    }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    void Serve() {
        const int peer = ::accept(_listener, nullptr, nullptr);
        if (peer < 0) return;
        _peer = peer;
        const unsigned char settings[9] = {0, 0, 0, 4, 0, 0, 0, 0, 0};
        if (::send(peer, settings, sizeof(settings), MSG_NOSIGNAL) == sizeof(settings)) {
            char buffer[4096];
            while (::recv(peer, buffer, sizeof(buffer), 0) > 0) {
            }
        }
        ::close(peer);
    }

    int _port = 0;
    int _listener;
    std::atomic<int> _peer{-1};
    std::thread _thread;
};

bool StepUntil(Runtime::FrameLoop& loop, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        loop.RunFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(GrpcConnection, DestroyingTheAwaiterCancelsTheCall) {
    SilentPeer peer;
    Runtime::FrameLoop loop;
    GrpcConnection connection(ParseEndpoint(peer.Url()), {}, loop);

    bool resumed = false;
    Runtime::TaskGroup screen;
    screen.Forget(Runtime::Start([&]() -> Runtime::Task<> {
        co_await connection.Unary("IStatusService/GetServerStatus", {}, {0xc0});
        resumed = true;
    }));
    ASSERT_EQ(connection.CallsInFlight(), 1);
    for (int frame = 0; frame < 20; ++frame)
        loop.RunFrame(0);
    ASSERT_EQ(connection.CallsInFlight(), 1) << "the silent peer holds the call open";

    screen.DestroyAll();
    EXPECT_TRUE(StepUntil(loop, [&] { return connection.CallsInFlight() == 0; }))
        << "the call outlived its awaiter";
    EXPECT_FALSE(resumed);
}

TEST(GrpcConnection, AnAnswerAfterShutdownTouchesNothing) {
    SilentPeer peer;
    auto loop = std::make_unique<Runtime::FrameLoop>();
    auto connection =
        std::make_unique<GrpcConnection>(ParseEndpoint(peer.Url()), GrpcChannelSettings{}, *loop);
    auto call = connection->Unary("IStatusService/GetServerStatus", {}, {0xc0});
    // The loop goes first, then the connection, while gRPC still holds the call: it ends as
    // cancelled on gRPC's thread with nobody left to resume, which the sanitizers would catch.
    loop->Shutdown();
    EXPECT_EQ(call.Status(), Runtime::TaskStatus::Running);
    call = {};
    loop.reset();
    connection.reset();
}

} // namespace
