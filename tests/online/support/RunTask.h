#pragma once
// Drives a task to its end in a test: network answers arrive on threads of their own and resume
// the task in the loop's update phase, so the test steps zero-length frames until the task is
// done, failing the test after `limit` of wall-clock time.
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Game::Services::Connection::Testing {

/// Steps frames of no game time until `done` holds; throws after `limit`.
template <class Predicate>
void StepUntil(Runtime::FrameLoop& loop, Predicate done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the awaited work did not finish in time");
        loop.RunFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

template <class T>
T RunToEnd(Runtime::FrameLoop& loop, Runtime::Task<T>& task,
           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    StepUntil(
        loop, [&task] { return task.IsDone(); }, limit);
    return task.Result();
}

template <class T>
T RunToEnd(Runtime::FrameLoop& loop, Runtime::Task<T>&& task,
           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return RunToEnd(loop, task, limit);
}

} // namespace Game::Services::Connection::Testing
