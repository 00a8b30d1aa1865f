#pragma once
/// Network and disk work finishes on threads of its own; its completion must run on the main
/// thread, where every task of the game lives. IMainThreadPost is the door back: a completion is
/// posted from any thread and runs later, in order, on the main thread.
///
/// PostQueue is the plain implementation: the frame loop (or a test) drains it on the main thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace mox::platform::net {

class IMainThreadPost {
public:
    virtual ~IMainThreadPost() = default;
    /// Safe from any thread; `work` runs on the main thread, after everything posted before it.
    virtual void Post(std::function<void()> work) = 0;
};

class PostQueue final : public IMainThreadPost {
public:
    void Post(std::function<void()> work) override;

    /// Runs everything posted so far (and what that posts in turn is left for the next call).
    /// Main thread only. Answers how many completions ran.
    std::size_t RunPending();
    /// Waits up to `timeout` for something to be posted, then runs what is pending. For tests and
    /// tools that have no frame loop; the game drains the queue once per frame instead.
    std::size_t WaitAndRun(std::chrono::milliseconds timeout);

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _work;
};

} // namespace mox::platform::net
