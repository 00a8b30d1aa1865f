#pragma once

#include "runtime/Task.h"

#include <coroutine>
#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime {

namespace detail {

inline constexpr std::size_t NoTask = static_cast<std::size_t>(-1);

/// Waits for all or for the first of a set of tasks, without taking their results.
class TaskSetAwaiter final : public TaskWatcher {
public:
    enum class Mode : std::uint8_t {
        All,
        Any,
    };

    TaskSetAwaiter(std::span<PromiseBase* const> tasks, Mode mode) noexcept : _tasks(tasks), _mode(mode) {}
    TaskSetAwaiter(const TaskSetAwaiter&) = delete;
    TaskSetAwaiter& operator=(const TaskSetAwaiter&) = delete;

    bool await_ready() noexcept;
    void await_suspend(std::coroutine_handle<> waiting) noexcept;
    /// All: the first task to fail, or NoTask. Any: the first task to finish.
    std::size_t await_resume() const noexcept { return _found; }

    std::coroutine_handle<> OnTaskDone(std::size_t index) noexcept override;

private:
    std::span<PromiseBase* const> _tasks;
    Mode _mode;
    std::size_t _pending = 0;
    std::size_t _found = NoTask;
    std::coroutine_handle<> _waiting;
};

template <class T>
using ValueOrNothing = std::conditional_t<std::is_void_v<T>, NoValue, T>;

template <class T>
ValueOrNothing<T> TakeValue(Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        TaskAccess::Take(task);
        return {};
    } else {
        return TaskAccess::Take(task);
    }
}

template <class... T>
using WhenAllResult = std::conditional_t<(std::is_void_v<T> && ...), void, std::tuple<ValueOrNothing<T>...>>;

void ThrowNoTasks(const char* what);

/// Marks the failure seen and hands it over (null when the task succeeded).
inline std::exception_ptr TakeFailure(PromiseBase& promise) noexcept {
    promise.observed = true;
    return promise.error;
}

} // namespace detail

/// Finishes when every task has finished. Fails with the failure of the first task to fail (the
/// failures of later ones are left unobserved); otherwise gives the results in argument order,
/// NoValue standing for a task without one, or nothing when no task has a value. Destroying the
/// awaiting coroutine destroys the tasks.
template <class... T>
    requires(sizeof...(T) > 0)
auto WhenAll(Task<T>... tasks) -> Task<detail::WhenAllResult<T...>> {
    detail::PromiseBase* const promises[] = {&detail::TaskAccess::PromiseOf(tasks)...};
    const std::size_t failed = co_await detail::TaskSetAwaiter(promises, detail::TaskSetAwaiter::Mode::All);
    if (failed != detail::NoTask) {
        const std::exception_ptr failure = detail::TakeFailure(*promises[failed]);
        (Forget(std::move(tasks)), ...); // the other failures are reported now, not when this frame goes
        std::rethrow_exception(failure);
    }
    if constexpr (std::is_void_v<detail::WhenAllResult<T...>>)
        (detail::TaskAccess::Take(tasks), ...);
    else
        co_return std::tuple<detail::ValueOrNothing<T>...>{detail::TakeValue(tasks)...};
}

template <class T>
auto WhenAll(std::vector<Task<T>> tasks)
    -> Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> {
    std::vector<detail::PromiseBase*> promises;
    promises.reserve(tasks.size());
    for (Task<T>& task : tasks)
        promises.push_back(&detail::TaskAccess::PromiseOf(task));
    const std::size_t failed = co_await detail::TaskSetAwaiter(promises, detail::TaskSetAwaiter::Mode::All);
    if (failed != detail::NoTask) {
        const std::exception_ptr failure = detail::TakeFailure(*promises[failed]);
        for (Task<T>& task : tasks)
            Forget(std::move(task));
        std::rethrow_exception(failure);
    }
    if constexpr (std::is_void_v<T>) {
        for (Task<T>& task : tasks)
            detail::TaskAccess::Take(task);
    } else {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (Task<T>& task : tasks)
            results.push_back(detail::TaskAccess::Take(task));
        co_return results;
    }
}

/// Finishes when the first task finishes, with its index, or fails with its failure. The other
/// tasks run on as fire-and-forget tasks once the first has finished; destroying the awaiting
/// coroutine before that destroys them all.
template <class... T>
    requires(sizeof...(T) > 0)
Task<std::size_t> WhenAny(Task<T>... tasks) {
    detail::PromiseBase* const promises[] = {&detail::TaskAccess::PromiseOf(tasks)...};
    const std::size_t first = co_await detail::TaskSetAwaiter(promises, detail::TaskSetAwaiter::Mode::Any);
    const std::exception_ptr failure = detail::TakeFailure(*promises[first]);
    (Forget(std::move(tasks)), ...); // the others run on by themselves
    if (failure) std::rethrow_exception(failure);
    co_return first;
}

/// As above, with the index and the value of the first task to finish.
template <class T>
auto WhenAny(std::vector<Task<T>> tasks)
    -> Task<std::conditional_t<std::is_void_v<T>, std::size_t, std::pair<std::size_t, T>>> {
    if (tasks.empty()) detail::ThrowNoTasks("WhenAny of no tasks would never finish");
    std::vector<detail::PromiseBase*> promises;
    promises.reserve(tasks.size());
    for (Task<T>& task : tasks)
        promises.push_back(&detail::TaskAccess::PromiseOf(task));
    const std::size_t first = co_await detail::TaskSetAwaiter(promises, detail::TaskSetAwaiter::Mode::Any);
    Task<T> winner = std::move(tasks[first]);
    for (Task<T>& task : tasks)
        Forget(std::move(task)); // the others run on by themselves
    if constexpr (std::is_void_v<T>) {
        detail::TaskAccess::Take(winner);
        co_return first;
    } else {
        co_return std::pair<std::size_t, T>{first, detail::TaskAccess::Take(winner)};
    }
}

} // namespace Runtime
