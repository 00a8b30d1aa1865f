#include "ui/framework/common/CommonTasks.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/extensions/RandomExtensions.h"

namespace Game::UI::Common {

namespace {

Runtime::Task<> Invoke(std::function<void()> action) {
    mox::core::extensions::TryInvoke(action);
    co_return;
}

} // namespace

Runtime::Task<> CommonTasks::BlockInput(IInputBlocker& blocker, bool block) {
    if (!co_await blocker.WaitForBlocker()) co_return;
    if (blocker.IsBlocking() != block) blocker.SetBlocking(block);
}

Runtime::Task<> CommonTasks::Delay(Runtime::FrameLoop& loop, float seconds,
                                   Runtime::CancellationToken token) {
    // In single precision, as the flows give it: 0.0015 s is 1 ms. Not a number waits nothing,
    // and no wait is longer than the clock can count.
    const float scaled = seconds * 1000.0f;
    std::int64_t milliseconds = 0;
    if (scaled >= 9.2e18f)
        milliseconds = std::numeric_limits<std::int64_t>::max();
    else if (scaled > 0)
        milliseconds = static_cast<std::int64_t>(scaled);
    co_await loop.DelayMilliseconds(milliseconds, Runtime::TimeKind::Scaled, Runtime::Phase::Update,
                                    std::move(token));
}

Runtime::Task<> CommonTasks::MoveToMainThread(Runtime::FrameLoop& loop, std::function<void()> action) {
    if (loop.IsMainThread()) return Invoke(std::move(action));
    // A task must not be handed between threads while it waits (the groups of fire-and-forget
    // tasks belong to the main thread), so the main thread makes its own.
    loop.Post([action = std::move(action)]() mutable { Runtime::Forget(Invoke(std::move(action))); });
    return Runtime::CompletedTask();
}

} // namespace Game::UI::Common
