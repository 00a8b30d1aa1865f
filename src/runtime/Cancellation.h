#pragma once

#include "runtime/Subscription.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace Runtime {

/// Thrown from a wait whose cancellation token was cancelled. It ends a task quietly: an awaiter
/// receives it like any failure, but it is never reported as an unobserved failure.
class OperationCanceled : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancellationState;
}

/// Lets a long operation (a battle's tick loop, an autosave loop, a wait) learn that whoever
/// started it no longer wants it. A default token is never cancelled. Tokens are cheap to copy
/// and may outlive their source. Reading the state is safe from any thread (a background job may
/// poll it); registering callbacks and cancelling belong to the main thread.
class CancellationToken {
public:
    CancellationToken() = default;

    [[nodiscard]] bool IsCancellationRequested() const;
    [[nodiscard]] bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const;

    /// Calls `callback` when the token is cancelled, at once if it already is. Released before
    /// the cancellation, the callback is never called.
    Subscription Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> _state;
};

/// The side that cancels. Destroying a source does not cancel its tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    /// A source that is also cancelled as soon as any of `parents` is.
    [[nodiscard]] static CancellationTokenSource
    CreateLinked(std::initializer_list<CancellationToken> parents);

    [[nodiscard]] CancellationToken Token() const;
    [[nodiscard]] bool IsCancellationRequested() const;
    /// Marks the token cancelled and calls its callbacks in registration order (a failing callback
    /// is logged, the others still run). Cancelling again does nothing.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> _state;
    std::vector<Subscription> _links;
};

} // namespace Runtime
