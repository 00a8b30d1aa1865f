/*
 * Covers the places where coroutines meet other threads: work sent to the pool, a coroutine
 * resumed by a foreign thread, and callbacks posted from outside. The loop moves only when the
 * test steps it, so whatever has to return to the main thread does so inside RunFrame. Tests that
 * depend on a worker's speed step frames until the task is done, and the others use flags or a
 * join to fix the order of events.
 */
#include "RuntimeTesting.h"

#include "runtime/Cancellation.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace Runtime;

namespace {

class ThreadTest : public RuntimeTesting::LoopTest {
protected:
    /// The one real wait in these tests: step frames until `done` holds, for at most five seconds.
    template <class Condition>
    bool StepUntil(Condition done) {
        // The steady clock is not moved by changes to the system time, so the limit stays five
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            loop.RunFrame(0.016);
            // Gives the other threads time to get on between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, because the condition may have become true in the last frame before the
        // deadline.
        return done();
    }
};

/// Resumes the awaiting coroutine on a new thread, as an outside library's callback would.
struct ResumeOnAnotherThread {
    std::thread* thread;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        *thread = std::thread([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

TEST_F(ThreadTest, BackgroundWorkRunsOffTheMainThreadAndResumesOnIt) {
    const auto main = std::this_thread::get_id();
    std::thread::id workedOn;
    std::thread::id resumedOn;
    Task<int> task = Start([&]() -> Task<int> {
        const int value = co_await loop.RunOnThreadPool([&] {
            workedOn = std::this_thread::get_id();
            return 42;
        });
        resumedOn = std::this_thread::get_id();
        // Without a phase being named, the coroutine comes back in Update.
        EXPECT_EQ(loop.CurrentPhase(), Phase::Update);
        co_return value;
    });
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(task.Result(), 42);
    EXPECT_NE(workedOn, main);
    EXPECT_EQ(resumedOn, main);
}

TEST_F(ThreadTest, AFailureOfBackgroundWorkReachesTheAwaiterOnTheMainThread) {
    Task<> task = loop.RunOnThreadPool([] { throw std::runtime_error("file locked"); });
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    // The exception is thrown on a pool thread, kept in the task, and leaves Result on the thread
    // that asks.
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(ThreadTest, CancellingStopsWaitingForBackgroundWorkThatStillRuns) {
    struct Flags {
        std::atomic<bool> release{false};
        std::atomic<bool> finished{false};
    };
    auto flags = std::make_shared<Flags>(); // the work may outlive this test's body
    CancellationTokenSource source;
    Task<int> task = loop.RunOnThreadPool(
        [flags] {
            while (!flags->release.load())
                std::this_thread::yield();
            flags->finished = true;
            return 1;
        },
        source.Token());
    loop.RunFrame(0.016);
    source.Cancel();
    loop.RunFrame(0.016);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // Certain rather than a matter of timing: the work cannot pass its loop before release is set.
    EXPECT_FALSE(flags->finished.load());
    flags->release = true; // the loop's shutdown waits for the work that runs
}

TEST_F(ThreadTest, SwitchToMainThreadBringsACoroutineBackFromAnotherThread) {
    const auto main = std::this_thread::get_id();
    std::thread outside;
    std::thread::id awayOn;
    std::thread::id backOn;
    Task<> task = Start([&]() -> Task<> {
        co_await loop.SwitchToMainThread(); // already there: goes straight on
        co_await ResumeOnAnotherThread{&outside};
        awayOn = std::this_thread::get_id();
        // From a foreign thread this suspends, and the coroutine goes on only when the main thread
        // steps the loop.
        co_await loop.SwitchToMainThread();
        backOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    // A std::thread that is still joinable when destroyed terminates the program.
    outside.join();
    EXPECT_NE(awayOn, main);
    EXPECT_EQ(backOn, main);
}

TEST_F(ThreadTest, WorkPostedFromAnyThreadRunsInTheNextUpdatePhase) {
    std::vector<std::string> ran;
    std::thread poster([&] {
        loop.Post([&] {
            ran.push_back("posted in update: " + std::to_string(loop.CurrentPhase() == Phase::Update));
        });
    });
    // After the join the callback has surely been posted, so the empty list shows that posting
    // does not run it.
    poster.join();
    EXPECT_TRUE(ran.empty());
    loop.RunFrame(0.016);
    // The bool is converted to an integer, so "1" means that the phase was Update.
    EXPECT_EQ(ran, std::vector<std::string>{"posted in update: 1"});
}
