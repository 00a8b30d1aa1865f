/*
 * Drives a coroutine that yields values from a consumer coroutine and logs each step as text, so
 * that the interleaving of the two sides can be compared. The producer advances inside MoveNext,
 * and the consumer reads Current after a true result. Where the producer waits on the loop,
 * RunFrames has to step it on. The tests cover a full run, a consumer that stops early and a
 * producer that throws.
 */
#include "RuntimeTesting.h"

#include "runtime/AsyncSequence.h"

#include <optional>
#include <stdexcept>

using namespace Runtime;
using RuntimeTesting::Witness;

namespace {

class AsyncSequenceTest : public RuntimeTesting::LoopTest {};

/// Shaped like the start-up load: the device's record at once, the server's after a wait, then a merge.
AsyncSequence<std::optional<std::string>> LoadRecords(FrameLoop& loop, std::vector<std::string>& steps,
                                                      bool serverFails) {
    // Lives in the coroutine frame, so its "producer destroyed" entry marks when the producer's
    // locals go, whether it ran to its end or was dropped half way.
    Witness witness(steps, "producer");
    steps.push_back("read local");
    co_yield std::string("local");
    steps.push_back("ask server");
    co_await loop.DelayFrames(2);
    if (serverFails) throw std::runtime_error("unauthenticated");
    co_yield std::nullopt; // the server has no copy
    steps.push_back("merge");
}

} // namespace

TEST_F(AsyncSequenceTest, RunsOneStepPerRequestAndEnds) {
    std::vector<std::string> steps;
    std::vector<std::string> seen;
    Task<> consumer = Start([&]() -> Task<> {
        auto records = LoadRecords(loop, steps, false);
        steps.push_back("made");
        while (co_await records.MoveNext()) {
            seen.push_back(records.Current().value_or("none"));
            steps.push_back("handled " + seen.back());
        }
    });
    // "made" comes before "read local" because calling the producer runs none of its body until
    // the first MoveNext. No frame has run yet: Start carries both sides up to the two-frame wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"made", "read local", "handled local", "ask server"}));
    RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"local", "none"}));
    EXPECT_EQ(steps.back(), "producer destroyed");
    EXPECT_EQ(steps[steps.size() - 2], "merge");
    EXPECT_EQ(consumer.Status(), TaskStatus::Succeeded);
}

TEST_F(AsyncSequenceTest, AConsumerThatStopsAskingLeavesTheRestUnrun) {
    std::vector<std::string> steps;
    Task<std::string> first = Start([&]() -> Task<std::string> {
        auto records = LoadRecords(loop, steps, false);
        co_await records.MoveNext();
        co_return *records.Current();
    });
    // One frame more than the producer's wait needs, so the absent "ask server" shows a producer
    // that was not asked, not one short of time.
    RunFrames(3);
    EXPECT_EQ(first.Result(), "local");
    EXPECT_EQ(steps, (std::vector<std::string>{"read local", "producer destroyed"}));
}

TEST_F(AsyncSequenceTest, AFailureEndsTheSequenceAndReachesTheConsumer) {
    std::vector<std::string> steps;
    std::vector<std::string> seen;
    Task<> consumer = Start([&]() -> Task<> {
        auto records = LoadRecords(loop, steps, true);
        while (co_await records.MoveNext())
            seen.push_back(records.Current().value_or("none"));
    });
    RunFrames(2);
    // The value yielded before the throw is kept; the exception then leaves the second MoveNext
    // and ends the consumer's loop.
    EXPECT_EQ(seen, std::vector<std::string>{"local"});
    EXPECT_EQ(consumer.Status(), TaskStatus::Faulted);
    EXPECT_THROW(consumer.Result(), std::runtime_error);
}
