/*
 * Checks three small helpers one at a time: a text key that treats null and empty text alike, an
 * observer that forwards values to a callback, and a relay that turns pause calls into broker
 * messages. The tests share no state. Each builds its own source, gathers what arrives in a local
 * list or table, and compares that with the expected sequence.
 */
#include "online/shared/ApplicationFlow.h"
#include "online/shared/CallbackObserver.h"
#include "online/shared/StringHash.h"

#include "core/ReactiveValue.h"

#include <gtest/gtest.h>
#include <unordered_map>

namespace {

TEST(StringHash, NullAndEmptyTextAreTheEmptyKey) {
    const StringHash fromNull(static_cast<const char*>(nullptr));
    const StringHash fromEmpty("");
    EXPECT_EQ(fromNull, StringHash::Empty());
    EXPECT_EQ(fromEmpty, StringHash::Empty());
    EXPECT_TRUE(fromEmpty.NoValue());
    EXPECT_EQ(fromEmpty.Hashcode(), 0);
    EXPECT_EQ(fromEmpty.ToString(), std::nullopt);
}

TEST(StringHash, KeysAreEqualByTextAndServeAsTableKeys) {
    EXPECT_EQ(StringHash("Not enough energy"), StringHash(std::string("Not enough energy")));
    EXPECT_EQ(StringHash("a").Hashcode(), StringHash("a").Hashcode());
    EXPECT_NE(StringHash("a"), StringHash("b"));
    EXPECT_NE(StringHash("a"), StringHash::Empty());

    std::unordered_map<StringHash, int> shown;
    // The literal converts to a key by itself; the entry starts at 0 and becomes 1. The explicit
    // key below finds the same entry and makes it 2.
    ++shown["Not enough energy"];
    ++shown[StringHash("Not enough energy")];
    EXPECT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown.begin()->second, 2);
}

TEST(CallbackObserver, FollowsAValueAndIgnoresTheRest) {
    ReactiveValue<std::int64_t> coins(5);
    std::vector<std::int64_t> heard;
    auto observer = std::make_shared<CallbackObserver<std::int64_t>>(
        [&](const std::int64_t& value) { heard.push_back(value); });
    auto subscription = coins.Subscribe(observer);
    coins.Set(7);
    // A repeated 7 is not heard again, and the initial 5 is not replayed on subscribing, which
    // leaves 7 and 9.
    coins.Set(7);
    coins.Set(9);
    observer->OnError(std::make_exception_ptr(std::runtime_error("ignored")));
    observer->OnCompleted();
    EXPECT_EQ(heard, (std::vector<std::int64_t>{7, 9}));
    subscription.Dispose();
}

TEST(ApplicationFlow, RelaysEveryPauseAndResumeAtOnce) {
    Runtime::MessageBroker<Game::Services::Utility::ApplicationFlow::Pause> broker;
    std::vector<bool> heard;
    auto subscription = broker.Subscribe([&](const auto& pause) { heard.push_back(pause.State); });
    Game::Services::Utility::ApplicationFlow flow(broker);
    flow.OnApplicationPause(true);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "subscribers must have run before the call returns";
    flow.OnApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
