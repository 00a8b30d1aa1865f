/*
 * Checks what shutting down a frame loop does to coroutines that still wait on it: their frames
 * are destroyed, so their locals run their destructors, and no code after the wait runs. The
 * coroutines write to a shared list of strings, through a Witness when a frame dies and directly
 * when a wait ends, so the list shows what happened and in which order. The first test shuts down
 * in the middle of a frame with many kinds of waits pending; the second starts work on a loop that
 * is already shut down.
 */
#include "RuntimeTesting.h"

#include "runtime/AsyncSequence.h"
#include "runtime/MessageBroker.h"
#include "runtime/Tween.h"
#include "runtime/WhenAll.h"

#include <algorithm>
#include <atomic>
#include <thread>

using namespace Runtime;
using RuntimeTesting::Witness;

namespace {

class ShutdownTest : public RuntimeTesting::LoopTest {};

struct ScopeExit {
    std::function<void()> run;
    ~ScopeExit() { run(); }
};

AsyncSequence<int> Numbers(FrameLoop& loop, std::vector<std::string>& record) {
    Witness witness(record, "sequence producer");
    co_yield 1;
    co_await loop.Delay(60);
    co_yield 2;
}

// Owns the wait it is given, so destroying this frame drops the wait too. A normal end writes two
// lines, "resumed" and then "destroyed"; destruction during the wait writes only the second.
template <class T>
Task<> Leaf(Task<T> wait, std::vector<std::string>& record, std::string name) {
    Witness witness(record, name);
    co_await wait;
    record.push_back(name + " resumed");
}

// Depth 3 builds four frames, "nested 3" down to "nested 0", and only the innermost waits on the
// loop itself.
Task<> Nested(FrameLoop& loop, std::vector<std::string>& record, int depth) {
    Witness witness(record, "nested " + std::to_string(depth));
    if (depth == 0)
        co_await loop.Delay(60);
    else
        co_await Nested(loop, record, depth - 1);
    record.push_back("nested resumed");
}

} // namespace

TEST_F(ShutdownTest, DestroysEveryWaitingTaskAndResumesNothingAfterwards) {
    std::vector<std::string> record;
    Tweens tweens(loop);
    AsyncMessageBroker<int> broker;
    Subscription slowSubscriber = broker.Subscribe([&](int) -> Task<> {
        Witness witness(record, "async subscriber");
        co_await loop.Delay(60);
    });

    // Fire-and-forget roots waiting in every way the runtime offers, some through nested awaits.
    Forget(Nested(loop, record, 3));
    Forget(Leaf(loop.Delay(60, TimeKind::Real), record, "real seconds"));
    Forget(Leaf(loop.DelayFrames(600, Phase::Draw), record, "frames"));
    Forget(Leaf(loop.NextFrame(Phase::EndOfFrame), record, "next frame"));
    Forget(Leaf(loop.WaitUntil([] { return false; }), record, "condition"));
    Forget(Leaf(WhenAll(loop.Delay(60), loop.DelayFrames(600)), record, "when all"));
    Forget(Leaf(Start([&]() -> Task<> { co_await WhenAny(loop.Delay(60), loop.Delay(70)); }), record,
                "when any"));
    Forget(Leaf(tweens.FromTo(0.0f, 1.0f, 60, [](const float&) {}).ToTask(), record, "tween"));
    Forget(Leaf(broker.PublishAsync(1), record, "async publish"));
    std::atomic<bool> workMayEnd{false};
    Forget(Start([&]() -> Task<> {
        Witness witness(record, "background work");
        // Destroying this frame is what sets the flag the worker spins on. Without it the work
        // would never end.
        ScopeExit release{[&] { workMayEnd = true; }};
        co_await loop.RunOnThreadPool([&] {
            while (!workMayEnd)
                std::this_thread::yield();
        });
    }));
    Forget(Start([&]() -> Task<> {
        auto numbers = Numbers(loop, record);
        while (co_await numbers.MoveNext())
            record.push_back("number " + std::to_string(numbers.Current()));
    }));
    // Held by the test rather than forgotten: its wait is dropped, its frame dies with the handle.
    Task<> held = Leaf(loop.Delay(60), record, "held");

    RunFrames(3);
    // "number 1" comes first because the producer yields it before any wait, while Forget still
    // runs. Of the other waits only NextFrame can end within 0.3 seconds and three frames.
    EXPECT_EQ(record, (std::vector<std::string>{"number 1", "next frame resumed", "next frame destroyed"}));
    record.clear();

    bool shutDownDuringFrame = false;
    Subscription stop = loop.Add(Phase::Update, [&] {
        loop.Shutdown(); // takes effect when the frame ends
        shutDownDuringFrame = !loop.IsShutDown();
    });
    loop.RunFrame(0.1);
    EXPECT_TRUE(shutDownDuringFrame);
    EXPECT_TRUE(loop.IsShutDown());
    // The held task is not counted, since the test still owns its handle.
    EXPECT_EQ(TaskGroup::Default().RunningCount(), 0u);

    for (const char* name :
         {"nested 0", "nested 3", "real seconds", "frames", "condition", "when all", "when any", "tween",
          "async publish", "async subscriber", "background work", "sequence producer"})
        EXPECT_EQ(std::count(record.begin(), record.end(), std::string(name) + " destroyed"), 1) << name;
    // Each chain goes from the innermost frame out.
    EXPECT_LT(std::find(record.begin(), record.end(), "nested 0 destroyed"),
              std::find(record.begin(), record.end(), "nested 3 destroyed"));
    EXPECT_EQ(std::count(record.begin(), record.end(), "held destroyed"), 0);

    const std::size_t destroyed = record.size();
    RunFrames(5); // a shut-down loop runs no more frames
    EXPECT_EQ(loop.FrameCount(), 4);
    // Dropping the handle adds exactly one line, "held destroyed". A resumed task would have added
    // two.
    held = Task<>();
    EXPECT_EQ(record.size(), destroyed + 1);
    EXPECT_EQ(std::count_if(record.begin(), record.end(),
                            [](const std::string& line) { return line.ends_with("resumed"); }),
              0);
}

TEST_F(ShutdownTest, AfterShutdownWaitsEndAtOnceAndDroppedTasksAreDestroyed) {
    loop.Shutdown();
    EXPECT_EQ(loop.NextFrame().Status(), TaskStatus::Canceled);
    EXPECT_EQ(loop.RunOnThreadPool([] { return 5; }).Status(), TaskStatus::Canceled);

    std::vector<std::string> record;
    // Suspends and discards the handle, so nothing can resume the coroutine: destruction is the
    // only way its Witness gets to write.
    struct Never {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Forget(Start([&]() -> Task<> {
        Witness witness(record, "late task");
        co_await Never{};
    }));
    // Holds without a frame being run, so the task was destroyed as it was handed over, and that
    // does not count as a failure.
    EXPECT_EQ(record, std::vector<std::string>{"late task destroyed"});
    EXPECT_EQ(UnobservedFailures::Count(), 0u);
}
