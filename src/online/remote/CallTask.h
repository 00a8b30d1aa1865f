#pragma once
/// CallTask<T>: the coroutine type of the online services (remote calls, their filters, the
/// authorisation, the status call, telemetry posts). Like every task of the game it starts at once
/// and runs up to its first real wait; awaiting a finished task does not wait. It can be awaited
/// from any coroutine, and it can await any awaitable.
///
/// Every real wait below it is a CallbackAwaiter, whose completion is posted to the main thread
/// (platform/net/MainThreadPost.h), so a CallTask always resumes on the main thread.
///
/// Destroying a task that is still waiting cancels it: its frame goes, the operation it waits on is
/// told to stop, and a completion that arrives afterwards is dropped.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace Game::Services::Connection {

template <class T = void>
class CallTask;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto next = self.promise().Continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Value;
    CallTask<T> get_return_object();
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase {
    CallTask<void> get_return_object();
    void return_void() noexcept {}
};

} // namespace detail

template <class T>
class [[nodiscard]] CallTask {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    CallTask() = default;
    explicit CallTask(Handle handle) : _handle(handle) {}
    CallTask(CallTask&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    CallTask& operator=(CallTask&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    CallTask(const CallTask&) = delete;
    CallTask& operator=(const CallTask&) = delete;
    ~CallTask() { Reset(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }
    [[nodiscard]] bool IsDone() const { return _handle && _handle.done(); }
    /// True when the task ended with an exception.
    [[nodiscard]] bool IsFaulted() const { return IsDone() && _handle.promise().Error; }
    [[nodiscard]] std::exception_ptr Error() const { return IsDone() ? _handle.promise().Error : nullptr; }

    /// The result of a finished task; rethrows its failure. Tests and synchronous callers only.
    decltype(auto) Result() {
        auto& promise = _handle.promise();
        if (promise.Error) std::rethrow_exception(promise.Error);
        if constexpr (!std::is_void_v<T>) return std::move(*promise.Value);
    }

    auto operator co_await() && noexcept { return Awaiter{_handle}; }
    auto operator co_await() & noexcept { return Awaiter{_handle}; }

private:
    struct Awaiter {
        Handle Task;
        bool await_ready() const noexcept { return Task.done(); }
        void await_suspend(std::coroutine_handle<> waiter) const noexcept {
            Task.promise().Continuation = waiter;
        }
        decltype(auto) await_resume() const {
            auto& promise = Task.promise();
            if (promise.Error) std::rethrow_exception(promise.Error);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.Value);
        }
    };

    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

namespace detail {
template <class T>
CallTask<T> Promise<T>::get_return_object() {
    return CallTask<T>{std::coroutine_handle<Promise<T>>::from_promise(*this)};
}
inline CallTask<void> Promise<void>::get_return_object() {
    return CallTask<void>{std::coroutine_handle<Promise<void>>::from_promise(*this)};
}
} // namespace detail

/// Awaits one operation that reports its outcome through a callback on the main thread.
/// `start` receives that callback and answers a function that cancels the operation (or an empty
/// function). The callback may be called at most once; after the awaiting frame is gone it is a
/// no-op, and the frame's destruction calls the cancel function.
template <class R>
class CallbackAwaiter {
public:
    using Done = std::function<void(R)>;
    using Start = std::function<std::function<void()>(Done)>;

    explicit CallbackAwaiter(Start start) : _start(std::move(start)), _state(std::make_shared<State>()) {}
    CallbackAwaiter(CallbackAwaiter&&) noexcept = default;
    CallbackAwaiter(const CallbackAwaiter&) = delete;
    CallbackAwaiter& operator=(const CallbackAwaiter&) = delete;
    CallbackAwaiter& operator=(CallbackAwaiter&&) = delete;
    ~CallbackAwaiter() {
        if (_state && !_state->Result) {
            _state->Waiter = {};
            if (_cancel) _cancel();
        }
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        _state->Waiter = waiter;
        _cancel = _start([state = _state](R result) {
            if (state->Result) return;
            state->Result.emplace(std::move(result));
            if (auto waiting = std::exchange(state->Waiter, {})) waiting.resume();
        });
    }
    R await_resume() { return std::move(*_state->Result); }

private:
    struct State {
        std::optional<R> Result;
        std::coroutine_handle<> Waiter;
    };

    Start _start;
    std::shared_ptr<State> _state;
    std::function<void()> _cancel;
};

} // namespace Game::Services::Connection
