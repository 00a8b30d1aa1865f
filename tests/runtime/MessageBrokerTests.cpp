/*
 * Checks how messages reach subscribers, for a synchronous broker and for one whose handlers are
 * coroutines. The synchronous broker calls its subscribers in subscription order inside Publish
 * and logs a failure without stopping. The asynchronous one either starts the handlers and
 * returns, or hands back a task that finishes when all of them have. Handlers that wait are
 * resumed by the fixture's loop, so those tests must step frames.
 */
#include "RuntimeTesting.h"

#include "runtime/MessageBroker.h"

#include <map>
#include <memory>
#include <stdexcept>

using namespace Runtime;

namespace {

class MessageBrokerTest : public RuntimeTesting::LoopTest {};

struct EnergyChanged {
    int Amount;
};

} // namespace

TEST_F(MessageBrokerTest, SubscribingAndReleasingDuringAPublishFollowTheSnapshotRule) {
    // Three subscribers a, b, c; during the first publish one of them acts. Two publishes follow.
    struct Case {
        const char* name;
        char actor;
        std::function<void(std::map<char, Subscription>&, MessageBroker<int>&, std::vector<std::string>&)>
            act;
        std::vector<std::string> calls;
    };
    // A release takes effect at once for a subscriber not yet called: when a releases c, "c1" is
    // missing. One already called keeps its entry and drops out of the second publish. A new
    // subscriber waits for the next publish, so there is a "d2" but no "d1".
    const Case cases[] = {
        {"releasing itself",
         'b',
         [](auto& subs, auto&, auto&) { subs['b'].Release(); },
         {"a1", "b1", "c1", "a2", "c2"}},
        {"releasing a later one",
         'a',
         [](auto& subs, auto&, auto&) { subs['c'].Release(); },
         {"a1", "b1", "a2", "b2"}},
        {"releasing an earlier one",
         'c',
         [](auto& subs, auto&, auto&) { subs['a'].Release(); },
         {"a1", "b1", "c1", "b2", "c2"}},
        {"subscribing a new one",
         'a',
         [](auto& subs, auto& broker, auto& calls) {
             subs['d'] =
                 broker.Subscribe([&calls](const int& m) { calls.push_back("d" + std::to_string(m)); });
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "d2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBroker<int> broker;
        std::map<char, Subscription> subs;
        std::vector<std::string> calls;
        for (char name : {'a', 'b', 'c'})
            subs[name] = broker.Subscribe([&, name](const int& message) {
                calls.push_back(std::string(1, name) + std::to_string(message));
                // Acts after writing its own entry and on the first message alone, so the second
                // publish shows the settled list of subscribers.
                if (name == c.actor && message == 1) c.act(subs, broker, calls);
            });
        broker.Publish(1);
        broker.Publish(2);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(MessageBrokerTest, AFailingSubscriberIsLoggedWithTheMessageTypeAndTheOthersStillHear) {
    MessageBroker<EnergyChanged> broker;
    std::vector<int> heard;
    // Subscribed first, so the listener after it hears the message only if the broker goes on past
    // the exception.
    Subscription failing =
        broker.Subscribe([](const EnergyChanged&) { throw std::runtime_error("no wallet"); });
    Subscription listening = broker.Subscribe([&](const EnergyChanged& m) { heard.push_back(m.Amount); });
    broker.Publish({5});
    EXPECT_EQ(heard, std::vector<int>{5});
    EXPECT_TRUE(log.Contains("EnergyChanged"));
    EXPECT_TRUE(log.Contains("no wallet"));
}

TEST_F(MessageBrokerTest, ClassMessagesReachEverySubscriberAsTheSameInstance) {
    // The message is a shared pointer to constant data, so subscribers can share one vector
    // without copying or changing it.
    MessageBroker<std::shared_ptr<const std::vector<int>>> frames;
    std::vector<const void*> seen;
    DisposableBag bag;
    frames.Subscribe([&](const auto& frame) { seen.push_back(frame.get()); }).AddTo(bag);
    frames.Subscribe([&](const auto& frame) { seen.push_back(frame.get()); }).AddTo(bag);
    auto frame = std::make_shared<const std::vector<int>>(std::vector<int>{1, 2});
    frames.Publish(frame);
    EXPECT_EQ(seen, (std::vector<const void*>{frame.get(), frame.get()}));
    bag.Clear();
    EXPECT_EQ(frames.SubscriberCount(), 0u);
}

TEST_F(MessageBrokerTest, AnAsyncPublisherEitherStartsAllOrAwaitsAll) {
    AsyncMessageBroker<std::string> broker;
    std::vector<std::string> record;
    Subscription quick = broker.Subscribe([&](std::string section) -> Task<> {
        record.push_back("quick " + section);
        co_return;
    });
    // The parameter is taken by value, which puts it in the coroutine frame; a reference could
    // dangle once the handler is suspended.
    Subscription slow = broker.Subscribe([&](std::string section) -> Task<> {
        record.push_back("slow starts " + section);
        co_await loop.DelayFrames(2);
        record.push_back("slow ends " + section); // its own copy of the message, after a wait
    });

    broker.Publish("shop");
    // Publish returned with the slow handler still waiting. Its end is written after the clear
    // below, which is why "slow ends shop" turns up in the last list.
    EXPECT_EQ(record, (std::vector<std::string>{"quick shop", "slow starts shop"}));
    record.clear();

    std::string temporary = "home";
    Task<> all = broker.PublishAsync(temporary);
    // Changed while the handler is suspended: the later "slow ends home" shows that the running
    // handlers do not read the caller's string.
    temporary = "changed";
    RunFrames(1);
    EXPECT_FALSE(all.IsDone());
    RunFrames(1);
    EXPECT_TRUE(all.IsDone());
    // The two slow handlers wait for the same two frames and resume in the order in which they
    // began.
    EXPECT_EQ(record, (std::vector<std::string>{"quick home", "slow starts home", "slow ends shop",
                                                "slow ends home"}));
}

TEST_F(MessageBrokerTest, AnAsyncSubscriberReleasedWhileRunningFinishesAndFailuresReachTheAwaiter) {
    AsyncMessageBroker<int> broker;
    std::string finished;
    // The name sits in the handler object, not in the coroutine frame, so the code after the wait
    // reads it through the handler, which must therefore outlive its release.
    Subscription running = broker.Subscribe([&, name = std::string("kept capture")](int) -> Task<> {
        co_await loop.NextFrame();
        finished = name; // the broker keeps the handler alive although it was released
    });
    Subscription failing = broker.Subscribe([&](int) -> Task<> {
        co_await loop.NextFrame();
        throw std::runtime_error("section missing");
    });
    Task<> all = broker.PublishAsync(1);
    running.Release();
    RunFrames(1);
    EXPECT_EQ(finished, "kept capture");
    // Result rethrows the handler's failure once the frame has let both handlers finish.
    EXPECT_THROW(all.Result(), std::runtime_error);

    broker.Publish(2); // nobody awaits: the failure is unobserved
    RunFrames(1);
    // One entry, not two: the failure of the first publish was taken by Result above, and the
    // released subscriber has no part in the second.
    EXPECT_EQ(UnobservedFailures::Texts(), std::vector<std::string>{"section missing"});
}
