#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Runtime {

/// An asynchronous sequence: a coroutine that produces values with `co_yield` and may wait
/// (`co_await`) between them, such as a load that yields the device's record first and the
/// server's copy later.
///
/// Unlike a Task it is lazy: nothing runs until the consumer asks for the first value, and each
/// request runs the producer only up to its next `co_yield` (or its end). A consumer that stops
/// asking leaves the remaining steps unrun; destroying the sequence destroys the producer
/// wherever it waits. A failure in the producer ends the sequence and reaches the consumer.
///
///     auto records = LoadPlayerData();
///     while (co_await records.MoveNext())
///         Use(records.Current());
///
/// One consumer, on the main thread, awaiting MoveNext() directly.
template <class T>
class [[nodiscard]] AsyncSequence {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;
        std::coroutine_handle<> consumer;

        AsyncSequence get_return_object() noexcept {
            return AsyncSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct ToConsumer {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
                std::coroutine_handle<> waiting = std::exchange(handle.promise().consumer, {});
                return waiting ? waiting : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };

        ToConsumer yield_value(T value) noexcept(std::is_nothrow_move_constructible_v<T>) {
            current.emplace(std::move(value));
            return {};
        }
        ToConsumer final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    AsyncSequence() noexcept = default;
    AsyncSequence(AsyncSequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    AsyncSequence& operator=(AsyncSequence&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    AsyncSequence(const AsyncSequence&) = delete;
    AsyncSequence& operator=(const AsyncSequence&) = delete;
    ~AsyncSequence() {
        if (_handle) _handle.destroy();
    }

    class NextAwaiter {
    public:
        explicit NextAwaiter(std::coroutine_handle<promise_type> handle) noexcept : _handle(handle) {}
        bool await_ready() const noexcept { return !_handle || _handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> consumer) const noexcept {
            _handle.promise().current.reset();
            _handle.promise().consumer = consumer;
            return _handle;
        }
        /// True with a new value in Current(), false at the end; rethrows the producer's failure once.
        bool await_resume() const {
            if (!_handle) return false;
            if (auto error = std::exchange(_handle.promise().error, {})) std::rethrow_exception(error);
            return !_handle.done();
        }

    private:
        std::coroutine_handle<promise_type> _handle;
    };

    /// Runs the producer up to its next value; `co_await` it for true (a value) or false (the end).
    [[nodiscard]] NextAwaiter MoveNext() noexcept { return NextAwaiter(_handle); }

    /// The value the last MoveNext() produced.
    [[nodiscard]] T& Current() {
        if (!_handle || _handle.done() || !_handle.promise().current)
            throw std::logic_error("AsyncSequence::Current() without a value");
        return *_handle.promise().current;
    }

private:
    explicit AsyncSequence(std::coroutine_handle<promise_type> handle) noexcept : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

} // namespace Runtime
