#pragma once
// Drives a task to its end in a test: completions of network calls arrive through the queue, so
// the test drains it until the task is done, failing the test after `limit`.
#include "online/remote/CallTask.h"
#include "platform/net/MainThreadPost.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Game::Services::Connection::Testing {

template <class T>
decltype(auto) RunToEnd(mox::platform::net::PostQueue& queue, CallTask<T>& task,
                        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!task.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the task did not finish in time");
        queue.WaitAndRun(std::chrono::milliseconds(50));
    }
    return task.Result();
}

template <class T>
decltype(auto) RunToEnd(mox::platform::net::PostQueue& queue, CallTask<T>&& task,
                        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return RunToEnd(queue, task, limit);
}

} // namespace Game::Services::Connection::Testing
