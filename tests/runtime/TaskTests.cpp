/*
 * Pins down the life of a single task: it runs at once up to its first real wait, is resumed by
 * the loop, and hands its result, failure or cancellation to whoever awaits it or reads its
 * result. The tests step the loop by hand and then look at the status, at recorded strings, or at
 * the list of unobserved failures. They also cover ownership: what becomes of a task whose handle
 * is dropped, whose group is destroyed, or whose lambda has gone out of scope.
 */
#include "RuntimeTesting.h"

#include "runtime/Cancellation.h"

#include <memory>
#include <stdexcept>

using namespace Runtime;
using RuntimeTesting::Witness;

namespace {

class TaskTest : public RuntimeTesting::LoopTest {};

Task<int> Immediate(int value) { co_return value; }

Task<int> AfterFrames(FrameLoop& loop, int frames, int value) {
    co_await loop.DelayFrames(frames);
    co_return value;
}

Task<> FailAfterFrame(FrameLoop& loop, std::string text) {
    co_await loop.NextFrame();
    throw std::runtime_error(text);
}

Task<> WaitForever(FrameLoop& loop, std::vector<std::string>& record, std::string name) {
    Witness witness(record, name);
    co_await loop.WaitUntil([] { return false; });
    record.push_back(name + " resumed");
}

// The child is a temporary of the co_await expression and lives in this frame while it is
// suspended. Destroying the frame therefore destroys the child before the parent's own witness.
Task<> AwaitChild(FrameLoop& loop, std::vector<std::string>& record) {
    Witness witness(record, "parent");
    co_await WaitForever(loop, record, "child");
    record.push_back("parent resumed");
}

} // namespace

TEST_F(TaskTest, StartsAtOnceAndRunsUpToItsFirstWait) {
    std::vector<std::string> steps;
    Task<> task = Start([&]() -> Task<> {
        steps.push_back("before");
        co_await CompletedTask(); // finished already: no wait
        steps.push_back("after a finished task");
        co_await loop.NextFrame();
        steps.push_back("next frame");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after a finished task"}));
    EXPECT_EQ(task.Status(), TaskStatus::Running);

    loop.RunFrame(0.1);
    EXPECT_EQ(steps.back(), "next frame");
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
    Task<int> earlier = Immediate(2);
    // Both operands are finished when they are awaited, so 2 + 3 is computed before Start returns.
    Task<int> sum = Start([&]() -> Task<int> { co_return co_await earlier + co_await Immediate(3); });
    ASSERT_TRUE(sum.IsDone()); // no frame has run
    EXPECT_EQ(sum.Result(), 5);
}

TEST_F(TaskTest, AFinishingTaskResumesItsAwaiterInTheSameFrameAndPhase) {
    std::string resumedAt;
    Forget([&]() -> Task<> {
        co_await loop.Yield(Phase::LateUpdate);
        // Starts in LateUpdate of frame 1. The Draw phase of that same frame is still ahead but
        // does not count as one of the two, so the wait ends in Draw of frame 3.
        co_await Start([&]() -> Task<> { co_await loop.DelayFrames(2, Phase::Draw); });
        resumedAt = std::to_string(loop.FrameCount()) + " " + RuntimeTesting::PhaseName(*loop.CurrentPhase());
    });
    RunFrames(3);
    EXPECT_EQ(resumedAt, "3 Draw");
}

TEST_F(TaskTest, AFailureReachesTheAwaiterAndIsNotReportedAsUnobserved) {
    std::string caught;
    Forget([&]() -> Task<> {
        try {
            co_await FailAfterFrame(loop, "disk full");
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    RunFrames(1);
    EXPECT_EQ(caught, "disk full");
    // Rethrowing the failure at the co_await counts as observing it.
    EXPECT_EQ(UnobservedFailures::Count(), 0u);
}

TEST_F(TaskTest, FailuresThatNobodySeesAreReportedExceptCancellation) {
    struct Case {
        const char* name;
        std::function<void(FrameLoop&)> run;
        std::vector<std::string> reported;
    };
    // The cases share one loop, and each lists the failure texts that should be left once it has
    // run and two more frames have passed.
    const Case cases[] = {
        {"a fire-and-forget task that fails later",
         [](FrameLoop& loop) { Forget(FailAfterFrame(loop, "late")); },
         {"late"}},
        {"a finished failed task dropped unread",
         [](FrameLoop& loop) {
             // The task has already failed when its handle goes out of scope at the end of the
             // lambda. As nobody read the result, dropping it is what reports the failure.
             Task<> failed = FailAfterFrame(loop, "dropped");
             loop.RunFrame(0.1);
         },
         {"dropped"}},
        {"a failed task whose result was read",
         [](FrameLoop& loop) {
             Task<> failed = FailAfterFrame(loop, "read");
             loop.RunFrame(0.1);
             // Reading the result marks the failure as seen, so destroying the handle afterwards
             // reports nothing.
             EXPECT_THROW(failed.Result(), std::runtime_error);
         },
         {}},
        {"a cancelled fire-and-forget task",
         [](FrameLoop& loop) {
             CancellationTokenSource source;
             // The wait notices the cancellation only in a later frame, when the source has
             // already been destroyed.
             Forget(loop.Delay(5, TimeKind::Scaled, Phase::Update, source.Token()));
             source.Cancel();
         },
         {}},
        {"a task that throws OperationCanceled itself",
         [](FrameLoop& loop) {
             Forget(Start([&loop]() -> Task<> {
                 co_await loop.NextFrame();
                 throw OperationCanceled();
             }));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps one case's failures out of the next one's expected list. The captured log is not
        // cleared, which is why the first case's message can still be found after the loop.
        UnobservedFailures::Clear();
        c.run(loop);
        RunFrames(2);
        EXPECT_EQ(UnobservedFailures::Texts(), c.reported);
    }
    EXPECT_TRUE(log.Contains("Unobserved task failure: late"));
}

TEST_F(TaskTest, CancellationEndsAnAwaitedTaskWithOperationCanceled) {
    CancellationTokenSource source;
    Task<> wait = loop.Delay(10, TimeKind::Scaled, Phase::Update, source.Token());
    bool canceled = false;
    Task<> awaiter = Start([&]() -> Task<> {
        try {
            co_await wait;
        } catch (const OperationCanceled&) {
            canceled = true;
        }
    });
    // Two frames cover 0.2 of the 10 seconds, so only the cancellation can end this wait.
    RunFrames(2);
    source.Cancel();
    EXPECT_FALSE(canceled); // a cancelled wait ends in its next pass
    RunFrames(1);
    EXPECT_TRUE(canceled);
    EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
    // The awaiter caught the exception, so it ends normally although the task it awaited was
    // cancelled.
    EXPECT_EQ(awaiter.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, ADroppedRunningTaskKeepsRunningOnItsOwn) {
    int frames = 0;
    {
        // The handle dies at the closing brace while the task still waits. The default group takes
        // the task over, as its count of 1 shows, and the reference to frames stays valid because
        // that variable lives outside the block.
        Task<> dropped = Start([&]() -> Task<> {
            co_await loop.NextFrame();
            ++frames;
            co_await loop.NextFrame();
            ++frames;
        });
    }
    EXPECT_EQ(TaskGroup::Default().RunningCount(), 1u);
    RunFrames(3);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(TaskGroup::Default().RunningCount(), 0u); // it freed itself when it ended
}

TEST_F(TaskTest, DestroyingAnAwaitingTaskDestroysWhatItAwaits) {
    std::vector<std::string> record;
    {
        // The group destroys the tasks that still run when it goes out of scope, here in the order
        // in which they were forgotten.
        TaskGroup group;
        group.Forget(AwaitChild(loop, record));
        group.Forget(WaitForever(loop, record, "sibling"));
        RunFrames(1);
        EXPECT_TRUE(record.empty());
    }
    // The parent's frame takes its awaited child with it; the child's locals go first.
    EXPECT_EQ(record, (std::vector<std::string>{"child destroyed", "parent destroyed", "sibling destroyed"}));
    RunFrames(2);
    EXPECT_EQ(record.size(), 3u); // nothing resumed
}

TEST_F(TaskTest, StartKeepsACapturingLambdaAliveUntilItsCoroutineEnds) {
    std::string seen;
    {
        auto name = std::make_shared<std::string>("kept alive");
        // A lambda coroutine reaches its captures through the closure object; they are not copied
        // into its frame. This closure is a temporary and the local name ends with the block, so
        // the read one frame later depends on Forget keeping the closure.
        Forget([name, &seen, this]() -> Task<> {
            co_await loop.NextFrame();
            seen = *name; // reads the lambda's capture after the statement that made it
        });
    }
    RunFrames(1);
    EXPECT_EQ(seen, "kept alive");
}

TEST_F(TaskTest, MisuseIsATypedErrorNotUndefinedBehaviour) {
    Task<int> running = AfterFrames(loop, 1, 4);
    // Asking too early throws but leaves the task intact: it can still be awaited below.
    EXPECT_THROW(running.Result(), std::logic_error);

    Task<> first = Start([&]() -> Task<> { co_await running; });
    std::string second;
    Forget([&]() -> Task<> {
        try {
            // The task already has an awaiter in first, so this co_await throws at once, before
            // any frame has run.
            co_await running;
        } catch (const std::logic_error& e) {
            second = e.what();
        }
    });
    EXPECT_EQ(second, "a task can be awaited only once at a time");

    Task<> empty;
    // The error is thrown inside the coroutine, stored in its task, and thrown again by Result.
    EXPECT_THROW(Start([&]() -> Task<> { co_await empty; }).Result(), std::logic_error);
    RunFrames(1);
    // The rejected second awaiter did not disturb the first, which is resumed when running ends
    // after one frame.
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, FromResultAndFromException) {
    EXPECT_EQ(FromResult(std::string("ready")).Result(), "ready");
    Task<int> failed = FromException<int>(std::make_exception_ptr(std::out_of_range("no slot")));
    EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
    EXPECT_THROW(failed.Result(), std::out_of_range);
}
