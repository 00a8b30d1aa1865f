#pragma once

#include "runtime/Cancellation.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Runtime {

/// The phases of one frame, in the order they run.
enum class Phase : std::uint8_t {
    Input = 0,
    Initialization = 1, // start-up hooks: the container's asynchronous starts
    Update = 2,         // ticks, waits, scene components
    Animation = 3,      // animators and particles
    LateUpdate = 4,
    PostLateUpdate = 5,
    Draw = 6,
    EndOfFrame = 7, // deferred destruction
};
inline constexpr int PhaseCount = 8;

/// Game time follows the time scale (a paused battle, slow motion); real time does not.
enum class TimeKind : std::uint8_t {
    Scaled = 0,
    Real = 1,
};

/// Within a phase, callbacks run before or after the waits that resume in it: in the update phase
/// the ticks come before the waits and the scene components after them.
enum class PhaseOrder : std::uint8_t {
    BeforeWaits = 0,
    AfterWaits = 1,
};

class FrameLoop;

/// Resumes a task on the loop's thread (see FrameLoop::SwitchToMainThread).
class MainThreadAwaiter {
public:
    MainThreadAwaiter(FrameLoop& loop, CancellationToken token) : _loop(&loop), _token(std::move(token)) {}
    MainThreadAwaiter(const MainThreadAwaiter&) = delete;
    MainThreadAwaiter& operator=(const MainThreadAwaiter&) = delete;
    ~MainThreadAwaiter();

    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;

    struct Ticket;

private:
    FrameLoop* _loop;
    CancellationToken _token;
    std::shared_ptr<Ticket> _ticket;
};

namespace detail {

template <class R>
struct BackgroundJob {
    std::conditional_t<std::is_void_v<R>, NoValue, std::optional<R>> value;
    std::exception_ptr error;
    std::atomic<bool> done{false};

    template <class F>
    void Run(F& work) noexcept {
        try {
            if constexpr (std::is_void_v<R>)
                work();
            else
                value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        done.store(true, std::memory_order_release);
    }

    R Take() {
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<R>) return std::move(*value);
    }
};

} // namespace detail

/// The frame loop that drives the whole game on its main thread: every frame runs the phases in
/// order, calling the callbacks registered for each phase and resuming the tasks whose waits have
/// come due in it. It holds the frame's time as plain values and never reads a clock: the game
/// passes each frame's measured real duration to RunFrame, a test passes whatever it likes.
///
/// Waits (all return tasks, so they combine with WhenAll and WhenAny):
/// - resume in the phase they name (Update by default), in the order they were made;
/// - a wait made during a phase's pass is checked from the next pass of that phase on;
/// - with a cancelled token they end with OperationCanceled in their next pass (at once if the
///   token is cancelled before they start);
/// - on a loop that has shut down they end with OperationCanceled at once.
///
/// Shutdown (also by the destructor) destroys every fire-and-forget task first, which takes down
/// everything they await, then forgets the waits of tasks that somebody else still holds: after
/// shutdown nothing resumes. The loop and the tasks live on the thread that made the loop.
/// Fire-and-forget tasks (TaskGroup::Default()) are shared by all loops, so the game makes one
/// loop, and a test one at a time.
class FrameLoop {
public:
    /// `workerThreads` background threads are started on the first RunOnThreadPool.
    explicit FrameLoop(int workerThreads = 2);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// Runs one frame that took `realDeltaSeconds` of real time (negative or not finite counts as
    /// 0). Game time advances by that times the time scale. Not re-entrant.
    void RunFrame(double realDeltaSeconds);

    /// Asked for during a frame, shutdown happens when the frame ends.
    void Shutdown();
    [[nodiscard]] bool IsShutDown() const noexcept;

    /// 0 before the first frame, then the number of the frame running or last run.
    [[nodiscard]] std::int64_t FrameCount() const noexcept;
    /// Game (scaled) seconds since the loop began, and the game seconds of this frame.
    [[nodiscard]] double Time() const noexcept;
    [[nodiscard]] double DeltaTime() const noexcept;
    [[nodiscard]] double RealTime() const noexcept;
    [[nodiscard]] double RealDeltaTime() const noexcept;
    [[nodiscard]] double TimeScale() const noexcept;
    /// From the next frame on. Negative or not finite counts as 0.
    void SetTimeScale(double scale) noexcept;
    /// The phase running now; empty between frames.
    [[nodiscard]] std::optional<Phase> CurrentPhase() const noexcept;
    [[nodiscard]] bool IsMainThread() const noexcept;

    /// Calls `callback` in every pass of `phase`, in registration order within its PhaseOrder. A
    /// failing callback is logged and the frame goes on.
    Subscription Add(Phase phase, std::function<void()> callback, PhaseOrder order = PhaseOrder::BeforeWaits);
    /// Runs `work` on the main thread at the start of the next update phase. Safe from any
    /// thread; work posted after shutdown is dropped.
    void Post(std::function<void()> work);

    /// The next pass of `phase`: later in this frame if that phase is still to come.
    Task<> Yield(Phase phase = Phase::Update, CancellationToken token = {});
    /// `phase` in the next frame.
    Task<> NextFrame(Phase phase = Phase::Update, CancellationToken token = {});
    /// `phase` in the frame `frames` frames from this one; 0 or fewer does not wait.
    Task<> DelayFrames(int frames, Phase phase = Phase::Update, CancellationToken token = {});
    /// The first pass of `phase` at which `seconds` of the given time have passed since the call;
    /// 0 or fewer does not wait.
    Task<> Delay(double seconds, TimeKind kind = TimeKind::Scaled, Phase phase = Phase::Update,
                 CancellationToken token = {});
    Task<> DelayMilliseconds(std::int64_t milliseconds, TimeKind kind = TimeKind::Scaled,
                             Phase phase = Phase::Update, CancellationToken token = {});
    /// Checks `condition` now and then once per pass of `phase`, until it holds. A condition that
    /// throws ends the wait with its failure. It must not destroy the task that waits.
    Task<> WaitUntil(std::function<bool()> condition, Phase phase = Phase::Update,
                     CancellationToken token = {});
    Task<> WaitWhile(std::function<bool()> condition, Phase phase = Phase::Update,
                     CancellationToken token = {});
    Task<> EndOfFrame(CancellationToken token = {});

    /// `co_await loop.SwitchToMainThread()`: goes on at once on the main thread; from another
    /// thread, resumes at the start of the next update phase.
    [[nodiscard]] MainThreadAwaiter SwitchToMainThread(CancellationToken token = {}) {
        return MainThreadAwaiter(*this, std::move(token));
    }

    /// Runs `work` on a background thread and resumes the awaiting task on the main thread, in the
    /// update phase after the work has finished, with its result or its failure. `work` must not
    /// touch game state. Cancelling the token resumes the task with OperationCanceled without
    /// waiting for the work, whose result is then dropped; shutdown waits for work already running.
    template <class F>
        requires std::invocable<F&>
    auto RunOnThreadPool(F work, CancellationToken token = {}) -> Task<std::invoke_result_t<F&>> {
        using Result = std::invoke_result_t<F&>;
        token.ThrowIfCancellationRequested();
        auto job = std::make_shared<detail::BackgroundJob<Result>>();
        SubmitToThreadPool([job, shared = std::make_shared<F>(std::move(work))] { job->Run(*shared); });
        co_await WaitUntil([job] { return job->done.load(std::memory_order_acquire); }, Phase::Update,
                           std::move(token));
        co_return job->Take();
    }

    struct Impl;

private:
    friend class MainThreadAwaiter;
    void SubmitToThreadPool(std::function<void()> job);

    std::unique_ptr<Impl> _impl;
};

} // namespace Runtime
