// Closing the game must not wait for a server that takes a post and never answers it.
#include "platform/net/HttpPoster.h"

#include <gtest/gtest.h>

#include "LoopbackListener.h"

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace mox::platform::net;

/// Listens on 127.0.0.1 and never accepts: the system completes the connection, takes the
/// request's bytes, and no answer ever comes.
class DeafListener {
public:
    DeafListener() : _socket(tests::ListenOnLoopback(_port)) {}
    ~DeafListener() { ::close(_socket); }
    DeafListener(const DeafListener&) = delete;
    DeafListener& operator=(const DeafListener&) = delete;

    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/t"; }

private:
    int _port = 0;
    int _socket;
};

TEST(HttpPoster, ClosingWithAPostInFlightStopsItAtOnce) {
    DeafListener server;
    Runtime::FrameLoop loop;
    auto poster = std::make_unique<HttpPoster>(loop, 60000);
    auto post = poster->Post(ParseEndpoint(server.Url()), "text/plain", "hello");
    // Let the worker get into the transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int frame = 0; frame < 5; ++frame)
        loop.RunFrame(0);
    ASSERT_EQ(post.Status(), Runtime::TaskStatus::Running) << "the deaf server holds the post";

    const auto before = std::chrono::steady_clock::now();
    poster.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3))
        << "the close waited for the server";
    // The post's outcome arrived after its poster went; its task is dropped without harm.
    post = {};
    loop.Shutdown();
}

} // namespace
