#pragma once

#include <atomic>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Runtime {

/// Where a task stands. A cancelled task ended with OperationCanceled; a faulted one with any other failure.
enum class TaskStatus : std::uint8_t {
    Running = 0,
    Succeeded = 1,
    Faulted = 2,
    Canceled = 3,
};

template <class T = void>
class Task;
class TaskGroup;

/// The value of a task without one, where a result must be a value (a tuple from WhenAll).
struct NoValue {
    friend bool operator==(NoValue, NoValue) = default;
};

namespace detail {

struct TaskAccess;

/// Something that waits for several tasks at once (WhenAll, WhenAny). Told when one finishes, it
/// returns the coroutine to resume next, or std::noop_coroutine().
class TaskWatcher {
public:
    virtual std::coroutine_handle<> OnTaskDone(std::size_t index) noexcept = 0;

protected:
    ~TaskWatcher() = default;
};

/// Coroutine frames of tasks that exist now, finished or not (see LiveTaskCount).
extern std::atomic<std::size_t> LiveTaskFrames;

struct PromiseBase {
    PromiseBase() noexcept { LiveTaskFrames.fetch_add(1, std::memory_order_relaxed); }
    ~PromiseBase() { LiveTaskFrames.fetch_sub(1, std::memory_order_relaxed); }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation; // the coroutine awaiting this task
    TaskWatcher* watcher = nullptr;       // or the combinator awaiting it
    std::size_t watchIndex = 0;
    std::exception_ptr error;
    TaskGroup* group = nullptr; // set while fire-and-forget
    PromiseBase* groupPrevious = nullptr;
    PromiseBase* groupNext = nullptr;
    bool canceled = false;
    bool observed = false;

    [[nodiscard]] bool IsAwaited() const { return continuation || watcher; }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            return OnFinished(handle.promise());
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept;

    static std::coroutine_handle<> OnFinished(PromiseBase& promise) noexcept;
};

/// What happens to a frame when its Task object lets go of it (see Task).
void ReleaseFrame(PromiseBase& promise) noexcept;
[[noreturn]] void ThrowInvalidTask(const char* what);
void RethrowFailure(PromiseBase& promise);

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;

    void return_value(T result) noexcept(std::is_nothrow_move_constructible_v<T>) {
        value.emplace(std::move(result));
    }

    T TakeResult() {
        RethrowFailure(*this);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() { RethrowFailure(*this); }
};

} // namespace detail

/// An asynchronous operation of the game, written as a coroutine (`co_await`, `co_return`).
///
/// Ordering, which much of the game relies on:
/// - A task starts at once, inside the call that creates it, and runs up to its first real wait
///   (a frame-loop wait, an unfinished task); only then does the call return.
/// - Awaiting a task that has already finished does not suspend: the awaiter goes straight on.
/// - A finished task resumes its awaiter immediately, in the same frame and phase.
///
/// Ownership: the Task object owns the coroutine frame.
/// - While somebody awaits the task, destroying the awaiting coroutine destroys this one with it
///   (the frame loop's shutdown relies on this to take down whole chains of waits).
/// - Dropping a Task that still runs and that nobody awaits makes it fire-and-forget: it keeps
///   running, owned by TaskGroup::Default() (or by the group it was given to), until it ends.
/// - A failure reaches the awaiter as an exception. A failure that nobody sees (a fire-and-forget
///   task, or a finished task dropped without reading its result) goes to UnobservedFailures,
///   except OperationCanceled, which ends a task quietly.
///
/// A task is awaited at most once, and its result taken once. Tasks live on the main thread.
/// Coroutines take their arguments by value: a reference parameter may dangle after a wait.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    Task() noexcept = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    /// False for a default-made or moved-from task.
    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    [[nodiscard]] bool IsDone() const noexcept { return _handle && _handle.done(); }
    [[nodiscard]] TaskStatus Status() const noexcept {
        if (!IsDone()) return TaskStatus::Running;
        const auto& promise = _handle.promise();
        if (!promise.error) return TaskStatus::Succeeded;
        return promise.canceled ? TaskStatus::Canceled : TaskStatus::Faulted;
    }

    /// The result of a finished task, or its failure rethrown; std::logic_error while it runs.
    T Result() {
        if (!IsDone()) detail::ThrowInvalidTask("Result() of a task that has not finished");
        return _handle.promise().TakeResult();
    }

    auto operator co_await() && { return Awaiter{CheckedForAwait()}; }
    auto operator co_await() & { return Awaiter{CheckedForAwait()}; }

private:
    friend struct detail::Promise<T>;
    friend struct detail::TaskAccess;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle handle) noexcept : _handle(handle) {}

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
            handle.promise().continuation = awaiting;
        }
        T await_resume() const { return handle.promise().TakeResult(); }
    };

    Handle CheckedForAwait() const {
        if (!_handle) detail::ThrowInvalidTask("awaiting an empty task");
        if (_handle.promise().IsAwaited())
            detail::ThrowInvalidTask("a task can be awaited only once at a time");
        return _handle;
    }

    Handle Release() noexcept { return std::exchange(_handle, {}); }

    void Reset() noexcept {
        if (Handle handle = Release()) detail::ReleaseFrame(handle.promise());
    }

    Handle _handle;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<T>>::from_promise(*this);
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<void>>::from_promise(*this);
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

struct TaskAccess {
    template <class T>
    static PromiseBase& PromiseOf(Task<T>& task) {
        if (!task._handle) ThrowInvalidTask("an empty task given to a combinator");
        return task._handle.promise();
    }
    template <class T>
    static T Take(Task<T>& task) {
        return task._handle.promise().TakeResult();
    }
    template <class T>
    static PromiseBase* Detach(Task<T>& task) noexcept {
        auto handle = task.Release();
        return handle ? &handle.promise() : nullptr;
    }
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

} // namespace detail

template <class T>
concept TaskType = detail::IsTask<std::remove_cvref_t<T>>::value;

/// Fire-and-forget tasks that must not outlive their owner: a scope's asynchronous starts, the
/// flows of a screen. A task given to a group keeps running; DestroyAll() destroys the ones still
/// running, with everything they await, and closes the group: tasks given to it later are
/// destroyed at once. Main thread only.
class TaskGroup {
public:
    TaskGroup() = default;
    ~TaskGroup() { DestroyAll(); }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    /// Lets `task` run on, owned by this group. A finished task is dropped as usual (a failure it
    /// ended with is reported as unobserved).
    template <class T>
    void Forget(Task<T>&& task) {
        Task<T> taken = std::move(task);
        if (taken.IsValid() && !taken.IsDone() && !detail::TaskAccess::PromiseOf(taken).IsAwaited())
            Adopt(*detail::TaskAccess::Detach(taken));
    }

    void DestroyAll() noexcept;
    /// Accepts tasks again after DestroyAll().
    void Reopen() noexcept { _closed = false; }
    [[nodiscard]] std::size_t RunningCount() const noexcept { return _count; }
    [[nodiscard]] bool IsClosed() const noexcept { return _closed; }

    /// Where dropped, unawaited tasks go. The frame loop destroys them when it shuts down.
    static TaskGroup& Default() noexcept;

private:
    friend struct detail::PromiseBase;
    friend void detail::ReleaseFrame(detail::PromiseBase&) noexcept;

    void Adopt(detail::PromiseBase& promise) noexcept;
    void Remove(detail::PromiseBase& promise) noexcept;

    detail::PromiseBase* _first = nullptr;
    detail::PromiseBase* _last = nullptr;
    std::size_t _count = 0;
    bool _closed = false;
};

/// How many task coroutine frames exist now, running or finished but not yet let go of. A count
/// that keeps growing while the same thing is done again and again is a leak.
[[nodiscard]] inline std::size_t LiveTaskCount() noexcept {
    return detail::LiveTaskFrames.load(std::memory_order_relaxed);
}

/// Lets `task` run on by itself (see Task). Its failure, if any, goes to UnobservedFailures.
template <class T>
void Forget(Task<T>&& task) {
    TaskGroup::Default().Forget(std::move(task));
}

/// Starts a coroutine lambda and keeps the lambda, with its captures, alive until the coroutine
/// ends. Calling a capturing coroutine lambda directly is a trap: the lambda object usually dies
/// at the end of the statement, while its coroutine still reads the captures after its first wait.
template <class F>
    requires std::invocable<F&> && TaskType<std::invoke_result_t<F&>>
auto Start(F function) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    return [](F kept) -> Result { co_return co_await kept(); }(std::move(function));
}

/// Start() and Forget() in one.
template <class F>
    requires std::invocable<F&> && TaskType<std::invoke_result_t<F&>>
void Forget(F function) {
    Forget(Start(std::move(function)));
}

template <class T>
Task<std::decay_t<T>> FromResult(T value) {
    co_return std::move(value);
}

inline Task<> CompletedTask() { co_return; }

template <class T = void>
Task<T> FromException(std::exception_ptr failure) {
    co_await std::suspend_never{};
    std::rethrow_exception(std::move(failure));
}

} // namespace Runtime
