/*
 * Hands callables from any thread to the draining one through a mutex-guarded deque, run in
 * posting order.
 */
#include "platform/net/MainThreadPost.h"

namespace mox::platform::net {

void PostQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _work.push_back(std::move(work));
    }
    _posted.notify_one();
}

std::size_t PostQueue::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapping under the lock lets the work run unlocked, so a callable may itself Post
        // without deadlocking.
        batch.swap(_work);
    }
    for (auto& work : batch)
        work();
    return batch.size();
}

std::size_t PostQueue::WaitAndRun(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(_mutex);
        _posted.wait_for(lock, timeout, [this] { return !_work.empty(); });
    }
    return RunPending();
}

} // namespace mox::platform::net
