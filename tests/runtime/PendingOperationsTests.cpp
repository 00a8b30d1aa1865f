// Work in flight off the main thread, as the play driver and the game's close wait for it.
#include "runtime/FrameLoop.h"
#include "runtime/PendingOperations.h"
#include "runtime/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Runtime::PendingOperations;
using namespace std::chrono;

// Time stands still while work is in flight: without limit for a file, up to two seconds for a call.
TEST(PendingOperationsTest, HoldsTimeForFilesAndBrieflyForNetworkCalls) {
    PendingOperations pending;
    auto start = steady_clock::now();
    pending.WaitUntilSettled();
    // The upper bounds only tell "returned at once" from "held"; they are wide for a loaded machine.
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));

    auto file = pending.Begin(PendingOperations::Kind::File);
    std::thread worker([operation = std::move(file)]() mutable {
        std::this_thread::sleep_for(milliseconds(300));
        operation.Finish();
    });
    start = steady_clock::now();
    pending.WaitUntilSettled();
    EXPECT_GE(steady_clock::now() - start, milliseconds(300));
    EXPECT_EQ(pending.InFlight(), 0U);
    worker.join();

    const auto call = pending.Begin(PendingOperations::Kind::Network);
    start = steady_clock::now();
    pending.WaitUntilSettled();
    const auto held = steady_clock::now() - start;
    EXPECT_GE(held, milliseconds(1990));
    EXPECT_LT(held, milliseconds(10000)) << "held like a file";
    // Past its hold it no longer stops frames, though it is still in flight.
    start = steady_clock::now();
    pending.WaitUntilSettled();
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
    EXPECT_EQ(pending.InFlight(), 1U);
}

// The frame loop's background work reports to the watched registry until it has run, and to
// nobody once the registry is gone.
TEST(PendingOperationsTest, BackgroundWorkCountsForTheWatchedRegistryOnly) {
    Runtime::FrameLoop loop(1);
    std::atomic<bool> release{false};
    {
        PendingOperations pending;
        PendingOperations::Watch(&pending);
        auto task = loop.RunOnThreadPool([&release] {
            while (!release.load())
                std::this_thread::sleep_for(milliseconds(1));
            return 5;
        });
        EXPECT_EQ(pending.InFlight(), 1U);
        release = true;
        pending.WaitUntilSettled();
        EXPECT_EQ(pending.InFlight(), 0U) << "finished when the work has run, before the task resumes";
        EXPECT_FALSE(task.IsDone());
        loop.RunFrame(0.01);
        EXPECT_TRUE(task.IsDone());
    }
    // The registry went: nothing is counted, and nothing dangles.
    auto none = PendingOperations::BeginWatched(PendingOperations::Kind::File);
    none.Finish();
    auto later = loop.RunOnThreadPool([] { return 1; });
    for (int i = 0; i < 1000 && !later.IsDone(); ++i) {
        loop.RunFrame(0.01);
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_TRUE(later.IsDone());
    loop.Shutdown();
}

} // namespace
