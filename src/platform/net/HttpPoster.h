#pragma once
/// Posts bodies to HTTP endpoints (telemetry, support messages) on a worker thread of its own, one
/// request after the other; each outcome is posted to the main thread. https verifies the peer's
/// certificate and name; http is for loopback only (see Endpoint.h), and loopback requests never
/// go through a proxy. Redirects are not followed.
#include "platform/net/Endpoint.h"
#include "platform/net/MainThreadPost.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace mox::platform::net {

struct HttpResult {
    /// True for a 2xx answer.
    bool Ok = false;
    /// The HTTP status, or 0 when no answer came.
    long Status = 0;
    /// Why it failed, for the log; empty on success.
    std::string Error;
};

class HttpPoster {
public:
    explicit HttpPoster(std::shared_ptr<IMainThreadPost> post, long timeoutMs = 15000);
    /// Waits for the request in flight; requests not begun are dropped without an outcome.
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    /// Queues one POST; `done` runs on the main thread. The endpoint has been checked already.
    void Post(const Endpoint& endpoint, std::string contentType, std::string body,
              std::function<void(HttpResult)> done);

private:
    struct Request {
        std::string Url;
        bool Loopback = false;
        std::string ContentType;
        std::string Body;
        std::function<void(HttpResult)> Done;
    };

    void Run(std::stop_token stop);
    HttpResult Perform(const Request& request) const;

    std::shared_ptr<IMainThreadPost> _post;
    long _timeoutMs;
    std::mutex _mutex;
    std::condition_variable_any _queued;
    std::deque<Request> _requests;
    std::jthread _worker;
};

} // namespace mox::platform::net
