/*
 * Decides what happens to a coroutine frame when its task ends, fails or loses its owner. A
 * finished task hands control to its awaiter or watcher; one owned by a TaskGroup is reported if
 * it failed unseen, then unlinked and destroyed. TaskGroup keeps its tasks in a doubly linked list
 * whose links lie in the promises themselves.
 */
#include "runtime/Task.h"

#include "runtime/Cancellation.h"
#include "runtime/Log.h"

#include <stdexcept>

namespace Runtime {

namespace detail {

std::atomic<std::size_t> LiveTaskFrames{0};

namespace {

void ReportIfUnobserved(PromiseBase& promise) noexcept {
    if (promise.error && !promise.observed && !promise.canceled)
        UnobservedFailures::Add(Log::DescribeFailure(promise.error));
}

} // namespace

void PromiseBase::unhandled_exception() noexcept {
    error = std::current_exception();
    try {
        // Rethrown only to learn its type: error already holds the exception, so both handlers let
        // it end here.
        throw;
    } catch (const OperationCanceled&) {
        canceled = true;
    } catch (...) {
    }
}

std::coroutine_handle<> PromiseBase::OnFinished(PromiseBase& promise) noexcept {
    if (promise.continuation) return promise.continuation;
    if (TaskWatcher* watcher = std::exchange(promise.watcher, nullptr))
        return watcher->OnTaskDone(promise.watchIndex);
    if (TaskGroup* group = promise.group) {
        // Fire-and-forget: nobody will look at the result, so the frame goes now.
        ReportIfUnobserved(promise);
        group->Remove(promise);
        // The promise lies inside this frame, so it is unlinked first and not touched afterwards.
        promise.self.destroy();
    }
    // Without a group, the frame stays suspended at its end until the Task object that owns it
    // lets go through ReleaseFrame.
    return std::noop_coroutine();
}

void ReleaseFrame(PromiseBase& promise) noexcept {
    if (promise.self.done()) {
        ReportIfUnobserved(promise);
        promise.self.destroy();
    } else if (promise.IsAwaited()) {
        // The awaiting coroutine is being destroyed: this task goes with it.
        promise.self.destroy();
    } else {
        TaskGroup::Default().Adopt(promise);
    }
}

void ThrowInvalidTask(const char* what) { throw std::logic_error(what); }

void RethrowFailure(PromiseBase& promise) {
    // Set before the throw, so that dropping the task later does not report a failure its caller
    // has already received.
    promise.observed = true;
    if (promise.error) std::rethrow_exception(promise.error);
}

} // namespace detail

TaskGroup& TaskGroup::Default() noexcept {
    static TaskGroup group;
    return group;
}

void TaskGroup::Adopt(detail::PromiseBase& promise) noexcept {
    if (_closed) {
        promise.self.destroy();
        return;
    }
    promise.group = this;
    promise.groupPrevious = _last;
    promise.groupNext = nullptr;
    if (_last)
        _last->groupNext = &promise;
    else
        _first = &promise;
    _last = &promise;
    ++_count;
}

void TaskGroup::Remove(detail::PromiseBase& promise) noexcept {
    // A missing neighbour means the promise is at that end of the list, so _first or _last moves
    // instead.
    if (promise.groupPrevious)
        promise.groupPrevious->groupNext = promise.groupNext;
    else
        _first = promise.groupNext;
    if (promise.groupNext)
        promise.groupNext->groupPrevious = promise.groupPrevious;
    else
        _last = promise.groupPrevious;
    promise.group = nullptr;
    promise.groupPrevious = promise.groupNext = nullptr;
    --_count;
}

void TaskGroup::DestroyAll() noexcept {
    _closed = true;
    // Oldest first. Destroying one may drop more tasks into this group (closed: destroyed at
    // once) or end others, which then leave the list by themselves.
    while (detail::PromiseBase* first = _first) {
        Remove(*first);
        first->self.destroy();
    }
}

} // namespace Runtime
