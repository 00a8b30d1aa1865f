#pragma once
/// The outcome of work that ends on a thread of its own (gRPC's completion threads, the HTTP
/// poster's worker). That thread only fills in the result and raises the flag; the task that waits
/// for it polls the flag on the frame loop (FrameLoop::WaitUntil) and so resumes on the main thread,
/// in the update phase. A late answer therefore never touches the loop or the task, either of
/// which may be gone by the time it arrives: it is held by the shared completion alone.
#include <atomic>
#include <utility>

namespace mox::platform::net {

template <class R>
class ForeignCompletion {
public:
    /// Once, from any thread.
    void Complete(R result) {
        _result = std::move(result);
        _done.store(true, std::memory_order_release);
    }
    [[nodiscard]] bool IsDone() const { return _done.load(std::memory_order_acquire); }
    /// Main thread, once IsDone().
    [[nodiscard]] R Take() { return std::move(_result); }

private:
    R _result{};
    std::atomic<bool> _done{false};
};

} // namespace mox::platform::net
