/*
 * Lets one coroutine wait for a set of tasks, until the first ends or until all have: await_ready
 * looks at tasks already done, await_suspend registers as watcher of the rest, and OnTaskDone
 * picks what resumes.
 */
#include "runtime/WhenAll.h"

#include <stdexcept>

namespace Runtime::detail {

bool TaskSetAwaiter::await_ready() noexcept {
    if (_mode == Mode::Any) {
        for (std::size_t i = 0; i < _tasks.size(); ++i)
            if (_tasks[i]->self.done()) {
                _found = i;
                return true;
            }
        return false;
    }
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (!_tasks[i]->self.done())
            ++_pending;
        else if (_found == NoTask && _tasks[i]->error)
            _found = i;
    }
    return _pending == 0;
}

void TaskSetAwaiter::await_suspend(std::coroutine_handle<> waiting) noexcept {
    _waiting = waiting;
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (!_tasks[i]->self.done()) {
            _tasks[i]->watcher = this;
            _tasks[i]->watchIndex = i;
        }
}

std::coroutine_handle<> TaskSetAwaiter::OnTaskDone(std::size_t index) noexcept {
    if (_mode == Mode::Any) {
        _found = index;
        // The others are no longer awaited: from now on dropping them lets them run on.
        for (PromiseBase* task : _tasks)
            if (task->watcher == this) task->watcher = nullptr;
        return _waiting;
    }
    if (_found == NoTask && _tasks[index]->error) _found = index;
    // With two tasks pending, the first to end leaves 1 and resumes nothing; the second leaves 0
    // and resumes the waiter. An early error is noted but doesn't cut the wait short.
    return --_pending == 0 ? _waiting : std::noop_coroutine();
}

void ThrowNoTasks(const char* what) { throw std::invalid_argument(what); }

} // namespace Runtime::detail
