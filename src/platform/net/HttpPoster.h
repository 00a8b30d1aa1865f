#pragma once
/// Posts bodies to HTTP endpoints (telemetry, support messages) on a worker thread of its own, one
/// request after the other; the task that awaits a post resumes on the main thread, in the frame
/// loop's update phase. https verifies the peer's
/// certificate and name; http is for loopback only (see Endpoint.h), and loopback requests never
/// go through a proxy. Redirects are not followed.
#include "platform/net/Endpoint.h"
#include "platform/net/ForeignCompletion.h"
#include "runtime/FrameLoop.h"
#include "runtime/PendingOperations.h"
#include "runtime/Task.h"

#include <condition_variable>
#include <deque>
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
    explicit HttpPoster(Runtime::FrameLoop& loop) : HttpPoster(loop, 15000) {}
    HttpPoster(Runtime::FrameLoop& loop, long timeoutMs);
    /// Stops the request in flight (within a second or so) and waits for it; the tasks of requests
    /// not begun never resume (the loop's shutdown takes them down).
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    /// Queues one POST and yields its outcome; a failed post is an outcome, not a failure. The
    /// endpoint has been checked already.
    Runtime::Task<HttpResult> Post(Endpoint endpoint, std::string contentType, std::string body);

private:
    struct Request {
        std::string Url;
        bool Loopback = false;
        std::string ContentType;
        std::string Body;
        std::shared_ptr<ForeignCompletion<HttpResult>> Outcome;
        /// In flight from the queueing to the answer, for whoever watches network work.
        std::shared_ptr<Runtime::PendingOperations::Operation> Pending;
    };

    void Run(std::stop_token stop);
    HttpResult Perform(const Request& request, const std::stop_token& stop) const;

    Runtime::FrameLoop& _loop;
    long _timeoutMs;
    std::mutex _mutex;
    std::condition_variable_any _queued;
    std::deque<Request> _requests;
    std::jthread _worker;
};

} // namespace mox::platform::net
