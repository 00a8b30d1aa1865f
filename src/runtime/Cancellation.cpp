/*
 * Implements cancellation as one shared state, a flag plus a callback list, held by a source and
 * its tokens. Cancelling raises the flag first and then invokes the list, so a callback that asks
 * already sees the token as cancelled. A linked source has its own state, which callbacks
 * registered on its parents cancel.
 */
#include "runtime/Cancellation.h"

#include "runtime/detail/CallbackList.h"

#include <atomic>

namespace Runtime {

namespace detail {

struct CancellationState {
    // Goes from false to true once and never back; the exchange that flips it decides which caller
    // invokes the callbacks.
    std::atomic<bool> canceled{false};
    CallbackList<> callbacks;
};

} // namespace detail

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->canceled.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    // On a token already cancelled the callback runs inside this call, and its exception is
    // logged, not passed to the caller.
    if (IsCancellationRequested()) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception(), "Cancellation callback");
        }
        return {};
    }
    return _state->callbacks.Add([callback = std::move(callback)] { callback(); });
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}
CancellationTokenSource::~CancellationTokenSource() = default;
// A moved-from source has no state: Cancel() does nothing and Token() returns a token that is
// never cancelled.
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource
CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> parents) {
    CancellationTokenSource linked;
    for (const CancellationToken& parent : parents) {
        // A weak reference: the parent's callback list must not keep the linked source alive.
        std::weak_ptr<detail::CancellationState> weak = linked._state;
        // If a parent is already cancelled, Register runs this at once and the linked source is
        // returned cancelled.
        linked._links.push_back(parent.Register([weak] {
            if (auto state = weak.lock(); state && !state->canceled.exchange(true, std::memory_order_acq_rel))
                state->callbacks.Invoke("Cancellation callback");
        }));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(_state); }

bool CancellationTokenSource::IsCancellationRequested() const {
    return _state && _state->canceled.load(std::memory_order_acquire);
}

void CancellationTokenSource::Cancel() {
    if (!_state || _state->canceled.exchange(true, std::memory_order_acq_rel)) return;
    std::shared_ptr<detail::CancellationState> state = _state; // a callback may destroy this source
    state->callbacks.Invoke("Cancellation callback");
    state->callbacks.Clear();
}

} // namespace Runtime
