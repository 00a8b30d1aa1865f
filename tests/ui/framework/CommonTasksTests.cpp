/*
 * Checks the task helpers that block touches, wait in game time and hand a callback to the main
 * thread. Where time matters, it passes only as a test steps a frame loop by hand, so frame counts
 * decide the results and not the speed of the machine. The hand-over test starts a real thread and
 * joins it before it steps the loop, which fixes the order of hand-over and callback.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "runtime/RuntimeTesting.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/common/SceneTouchBlocker.h"

namespace {

using Game::UI::Common::CommonTasks;
using Game::UI::Common::SceneTouchBlocker;
using Runtime::Task;
using Runtime::TaskStatus;

class CommonTasksTest : public RuntimeTesting::LoopTest {};

TEST_F(CommonTasksTest, TheFirstUnblockFreesTheScreenWhileAnotherFlowStillRuns) {
    Engine::World world;
    Engine::SceneObject& object = world.CreateScene("Main").CreateRoot("TouchBlocker");
    object.SetActive(false);
    SceneTouchBlocker blocker(&object);

    // The count is captured by value because the parameter of the outer lambda is gone by the time
    // the body resumes after its delay.
    auto flow = [&](int frames) {
        return Runtime::Start([&blocker, this, frames]() -> Task<> {
            co_await CommonTasks::BlockInput(blocker, true);
            co_await loop.DelayFrames(frames);
            co_await CommonTasks::BlockInput(blocker, false);
        });
    };
    Task<> first = flow(1);
    Task<> second = flow(3);
    // No frame has run yet, so each flow must reach its first block as soon as it is started.
    EXPECT_TRUE(object.ActiveSelf());
    RunFrames(1);
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    // The first flow ends in frame 1 and switches the object off, although the second one blocked
    // as well and waits until frame 3. The second unblock then finds the object already inactive.
    EXPECT_FALSE(object.ActiveSelf()) << "a switch, not a count";
    RunFrames(2);
    EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(CommonTasksTest, BlockingWithoutABlockerDoesNothing) {
    SceneTouchBlocker unassigned;
    EXPECT_EQ(CommonTasks::BlockInput(unassigned, true).Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(unassigned.IsBlocking());

    Engine::World world;
    Engine::SceneObject& object = world.CreateScene("Main").CreateRoot("TouchBlocker");
    SceneTouchBlocker gone(&object);
    // This blocker was given an object that is then destroyed, so it must cope with a dead target
    // as well as with one that was never set.
    object.Destroy();
    world.EndOfFrame();
    EXPECT_EQ(CommonTasks::BlockInput(gone, true).Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(gone.IsBlocking());
}

TEST_F(CommonTasksTest, DelayCountsWholeMillisecondsOfGameTime) {
    struct Case {
        const char* name;
        float seconds;
        double timeScale;
        // Both counts run from the start of the delay, and -1 skips the check that it is still
        // pending.
        int notDoneAfter; // frames of 1 ms of real time
        int doneAfter;
    };
    const Case cases[] = {
        {.name = "one second", .seconds = 1, .timeScale = 1, .notDoneAfter = 998, .doneAfter = 1001},
        {.name = "1.5 ms is truncated to 1",
         .seconds = 0.0015f,
         .timeScale = 1,
         .notDoneAfter = 0,
         .doneAfter = 1},
        {.name = "half speed stretches it",
         .seconds = 0.01f,
         .timeScale = 0.5,
         .notDoneAfter = 19,
         .doneAfter = 21},
        {.name = "zero does not wait", .seconds = 0, .timeScale = 1, .notDoneAfter = -1, .doneAfter = 0},
        {.name = "not a number does not wait",
         .seconds = std::numeric_limits<float>::quiet_NaN(),
         .timeScale = 1,
         .notDoneAfter = -1,
         .doneAfter = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::FrameLoop own;
        own.SetTimeScale(c.timeScale);
        Task<> delay = CommonTasks::Delay(own, c.seconds);
        int frames = 0;
        // The counter carries on into the second loop. At half speed, 19 frames make 9.5 ms of
        // game time, short of the 10 ms asked for, and two more make 10.5 ms.
        for (; frames < c.notDoneAfter; ++frames)
            own.RunFrame(0.001);
        if (c.notDoneAfter >= 0) EXPECT_FALSE(delay.IsDone());
        for (; frames < c.doneAfter; ++frames)
            own.RunFrame(0.001);
        EXPECT_EQ(delay.Status(), TaskStatus::Succeeded);
    }

    Runtime::FrameLoop own;
    Runtime::CancellationTokenSource cancel;
    Task<> endless = CommonTasks::Delay(own, std::numeric_limits<float>::infinity(), cancel.Token());
    // Even one frame of 1000 seconds must not end an infinite delay; only its token does.
    own.RunFrame(1000);
    EXPECT_FALSE(endless.IsDone());
    cancel.Cancel();
    own.RunFrame(0.001);
    EXPECT_EQ(endless.Status(), TaskStatus::Canceled);
}

TEST_F(CommonTasksTest, OnTheMainThreadTheCallbackRunsAtOnce) {
    int calls = 0;
    EXPECT_EQ(CommonTasks::MoveToMainThread(loop, [&] { ++calls; }).Status(), TaskStatus::Succeeded);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CommonTasks::MoveToMainThread(loop, nullptr).Status(), TaskStatus::Succeeded);

    // The exception doesn't leave the call. It is kept in the task and thrown again when the
    // result is read.
    Task<> failing = CommonTasks::MoveToMainThread(loop, [] { throw std::runtime_error("callback broke"); });
    EXPECT_EQ(failing.Status(), TaskStatus::Faulted);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(CommonTasksTest, FromAnotherThreadTheCallbackRunsInTheNextUpdateOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool handedOver = false;
    std::thread sdk([&] {
        Task<> task = CommonTasks::MoveToMainThread(loop, [&] {
            ran.push_back(std::this_thread::get_id() == mainThread ? "main" : "elsewhere");
            ran.push_back(RuntimeTesting::PhaseName(*loop.CurrentPhase()));
        });
        // The task is done once the callback is queued, not once it has run, so the other thread
        // never waits for a frame.
        handedOver = task.IsDone();
        // Nobody reads this task, so its exception has to turn up among the unobserved failures.
        Task<> failing =
            CommonTasks::MoveToMainThread(loop, [] { throw std::runtime_error("sdk callback broke"); });
        Task<> empty = CommonTasks::MoveToMainThread(loop, nullptr);
    });
    // Joining first lets the main thread read the flag and the list without a lock. The list must
    // still be empty, which shows that the callback did not run on the other thread.
    sdk.join();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(ran.empty());
    loop.RunFrame(0.016);
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "Update"}));
    EXPECT_EQ(Runtime::UnobservedFailures::Texts(), std::vector<std::string>{"sdk callback broke"});
}

} // namespace
