/*
 * Covers waiting for several tasks at once: WhenAll ends when the last one has and gathers the
 * results, while WhenAny ends with the first. Small coroutines that finish, fail or wait forever
 * after a set number of frames let each test decide the order of endings. The tests also fix what
 * happens to the remaining tasks, to further failures and to empty lists.
 */
#include "RuntimeTesting.h"

#include "runtime/WhenAll.h"

#include <stdexcept>

using namespace Runtime;
using RuntimeTesting::Witness;

namespace {

class WhenAllTest : public RuntimeTesting::LoopTest {};

template <class T>
Task<T> ValueAfter(FrameLoop& loop, int frames, T value) {
    co_await loop.DelayFrames(frames);
    co_return value;
}

Task<> FailAfter(FrameLoop& loop, int frames, std::string text) {
    co_await loop.DelayFrames(frames);
    throw std::runtime_error(text);
}

Task<> Forever(FrameLoop& loop, std::vector<std::string>& record, std::string name) {
    Witness witness(record, name);
    co_await loop.WaitUntil([] { return false; });
}

} // namespace

TEST_F(WhenAllTest, GivesTheResultsInArgumentOrderOnceTheLastHasFinished) {
    // A task without a result fills its place with NoValue, so positions in the tuple match the
    // arguments.
    Task<std::tuple<int, NoValue, std::string>> all =
        WhenAll(ValueAfter(loop, 1, 7), loop.DelayFrames(3), FromResult(std::string("at once")));
    RunFrames(2);
    EXPECT_FALSE(all.IsDone());
    RunFrames(1);
    EXPECT_EQ(all.Result(), std::make_tuple(7, NoValue{}, std::string("at once")));

    std::vector<Task<int>> tasks;
    // The tasks finish in the order 10, 20, 30, but the results keep the order of the list: 30,
    // 10, 20.
    for (int frames : {3, 1, 2})
        tasks.push_back(ValueAfter(loop, frames, frames * 10));
    Task<std::vector<int>> vector = WhenAll(std::move(tasks));
    RunFrames(3);
    EXPECT_EQ(vector.Result(), (std::vector<int>{30, 10, 20}));

    // With nothing to wait for, the combined task is finished at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsDone());
    EXPECT_TRUE(WhenAll(CompletedTask(), CompletedTask()).IsDone());
}

TEST_F(WhenAllTest, WaitsForAllThenFailsWithTheFirstFailureAndLeavesTheLaterOnesUnobserved) {
    // The first failure is the earliest in time, not in argument order: the second argument fails
    // in frame 1, the first argument in frame 2.
    Task<std::tuple<NoValue, NoValue, int>> all =
        WhenAll(FailAfter(loop, 2, "second"), FailAfter(loop, 1, "first"), ValueAfter(loop, 3, 1));
    RunFrames(2);
    EXPECT_FALSE(all.IsDone()); // both failed, the third still runs
    RunFrames(1);
    try {
        all.Result();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // Only one exception can be thrown to the awaiter, so the other failure is reported here
    // instead of being lost.
    EXPECT_EQ(UnobservedFailures::Texts(), std::vector<std::string>{"second"});
}

TEST_F(WhenAllTest, WhenAnyFinishesWithTheFirstAndLetsTheOthersRunOn) {
    int laterFinished = 0;
    // The arguments have different result types, so only the winner's index is given: 1 for the
    // task that ends after one frame.
    Task<std::size_t> any = WhenAny(Start([&]() -> Task<> {
                                        co_await loop.DelayFrames(3);
                                        ++laterFinished;
                                    }),
                                    ValueAfter(loop, 1, 5));
    RunFrames(1);
    EXPECT_EQ(any.Result(), 1u);
    RunFrames(2);
    EXPECT_EQ(laterFinished, 1);

    std::vector<Task<std::string>> racers;
    racers.push_back(ValueAfter(loop, 2, std::string("slow")));
    racers.push_back(FromResult(std::string("done already")));
    // Tasks of one type give the winner's value beside its index.
    Task<std::pair<std::size_t, std::string>> first = WhenAny(std::move(racers));
    ASSERT_TRUE(first.IsDone()); // no wait for a finished task
    EXPECT_EQ(first.Result(), std::make_pair(std::size_t{1}, std::string("done already")));

    // The first to finish decides the outcome even if it fails; a success that comes later does
    // not replace it.
    Task<std::size_t> failed = WhenAny(FailAfter(loop, 1, "lost"), loop.DelayFrames(5));
    RunFrames(1);
    EXPECT_THROW(failed.Result(), std::runtime_error);
    // An empty list can have no winner, so this is an error, whereas WhenAll accepts it.
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}).Result(), std::invalid_argument);
}

TEST_F(WhenAllTest, DestroyingTheAwaitingTaskDestroysTheTasksItWaitsFor) {
    std::vector<std::string> record;
    {
        TaskGroup group;
        group.Forget(Start([&]() -> Task<> {
            co_await WhenAll(Forever(loop, record, "all a"), Forever(loop, record, "all b"));
        }));
        group.Forget(Start([&]() -> Task<> {
            co_await WhenAny(Forever(loop, record, "any a"), Forever(loop, record, "any b"));
        }));
        RunFrames(1);
    }
    // Sorted so that the check does not depend on the order in which the four tasks are destroyed.
    std::sort(record.begin(), record.end());
    EXPECT_EQ(record, (std::vector<std::string>{"all a destroyed", "all b destroyed", "any a destroyed",
                                                "any b destroyed"}));
}
