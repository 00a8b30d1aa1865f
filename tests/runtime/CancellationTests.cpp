/*
 * Exercises cancellation without a frame loop: callbacks run synchronously inside Cancel, or
 * inside Register when the token is already cancelled. Sources hand out tokens, tokens take
 * callbacks, and linked sources pass a cancellation from parent to child.
 */
#include "runtime/Cancellation.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Runtime;

TEST(Cancellation, CallbacksRunOnceInRegistrationOrderUnlessReleased) {
    LogCapture log;
    CancellationTokenSource source;
    const CancellationToken token = source.Token();
    std::vector<std::string> calls;
    Subscription first = token.Register([&] { calls.push_back("first"); });
    Subscription released = token.Register([&] { calls.push_back("released"); });
    // Throws in the middle of the list: "last" must still run, and the exception must end in the
    // log instead of leaving Cancel.
    Subscription failing = token.Register([] { throw std::runtime_error("callback failed"); });
    Subscription last = token.Register([&] { calls.push_back("last"); });
    released.Release();

    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    // If a repeated Cancel ran the callbacks again, calls would hold "first" twice.
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Contains("callback failed"));

    Subscription late = token.Register([&] { calls.push_back("late"); }); // at once
    EXPECT_EQ(calls.back(), "late");
}

TEST(Cancellation, ALinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource battle;
    CancellationTokenSource scene;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({battle.Token(), scene.Token()});
    bool heard = false;
    Subscription listen = linked.Token().Register([&] { heard = true; });

    // Cancelled before either parent, so the next check shows that a child's cancellation does not
    // travel up to its parent.
    CancellationTokenSource child = CancellationTokenSource::CreateLinked({linked.Token()});
    child.Cancel();
    EXPECT_FALSE(linked.IsCancellationRequested());

    scene.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_TRUE(heard);
    EXPECT_FALSE(battle.IsCancellationRequested());

    // Linking to a token that is cancelled beforehand gives a source that starts out cancelled.
    CancellationTokenSource already = CancellationTokenSource::CreateLinked({scene.Token()});
    EXPECT_TRUE(already.IsCancellationRequested());
}

TEST(Cancellation, ADefaultTokenIsNeverCancelledAndTokensOutliveTheirSource) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.Register([] {}).IsActive());

    CancellationToken kept;
    {
        CancellationTokenSource source;
        kept = source.Token();
        source.Cancel();
    }
    // The source is destroyed by now, so the cancelled state must be reachable through the token
    // alone.
    EXPECT_TRUE(kept.IsCancellationRequested());
}
