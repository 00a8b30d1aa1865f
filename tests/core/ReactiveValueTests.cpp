#include "core/ReactiveValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Records what it hears under a name into a shared log; an optional hook runs inside OnNext.
class Recorder final : public mox::core::IObserver<std::int64_t> {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    std::function<void()> OnNextHook;

    void OnNext(const std::int64_t& value) override {
        _log.push_back(_name + "=" + std::to_string(value));
        if (OnNextHook) OnNextHook();
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    std::string _name;
    std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

TEST(ReactiveValue, NotifiesOnlyRealChangesInSubscriptionOrder) {
    ReactiveValue<std::int64_t> coins;
    Log log;
    auto a = std::make_shared<Recorder>("a", log);
    auto b = std::make_shared<Recorder>("b", log);
    coins.Subscribe(a);
    coins.Subscribe(b);

    coins.Set(0); // equal to the fresh value
    EXPECT_TRUE(log.empty()) << "subscribing and setting an equal value call nobody";
    coins.Set(5);
    coins.Set(5);
    EXPECT_EQ(log, (Log{"a=5", "b=5"}));
    EXPECT_EQ(static_cast<std::int64_t>(coins), 5);
}

TEST(ReactiveValue, DoubleSubscriptionKeepsOneEntryAndEitherHandleRemovesIt) {
    ReactiveValue<std::int64_t> value;
    Log log;
    auto a = std::make_shared<Recorder>("a", log);
    auto b = std::make_shared<Recorder>("b", log);
    auto first = value.Subscribe(a);
    auto second = value.Subscribe(a);
    value.Subscribe(b);
    value.Set(1);
    EXPECT_EQ(log, (Log{"a=1", "b=1"}));

    second.Dispose();
    first.Dispose(); // nothing more
    value.Set(2);
    EXPECT_EQ(log, (Log{"a=1", "b=1", "b=2"}));

    value.Subscribe(a); // back at the end of the order
    value.Set(3);
    EXPECT_EQ(log, (Log{"a=1", "b=1", "b=2", "b=3", "a=3"}));
}

TEST(ReactiveValue, APassWalksTheSubscribersOfItsStart) {
    ReactiveValue<std::int64_t> value;
    Log log;
    auto a = std::make_shared<Recorder>("a", log);
    auto b = std::make_shared<Recorder>("b", log);
    auto late = std::make_shared<Recorder>("late", log);
    ReactiveValue<std::int64_t>::Unsubscriber aHandle = value.Subscribe(a);
    value.Subscribe(b);
    // a leaves and brings in a newcomer during the first pass: b is still called in that pass,
    // the newcomer is not.
    a->OnNextHook = [&] {
        aHandle.Dispose();
        value.Subscribe(late);
        a->OnNextHook = nullptr;
    };
    value.Set(1);
    EXPECT_EQ(log, (Log{"a=1", "b=1"}));
    value.Set(2);
    EXPECT_EQ(log, (Log{"a=1", "b=1", "b=2", "late=2"}));
}

TEST(ReactiveValue, ANestedChangeLeavesEveryoneWithTheLatestValue) {
    ReactiveValue<std::int64_t> value;
    Log log;
    auto a = std::make_shared<Recorder>("a", log);
    auto b = std::make_shared<Recorder>("b", log);
    value.Subscribe(a);
    value.Subscribe(b);
    a->OnNextHook = [&] {
        if (value.Value() == 1) value.Set(2);
    };
    value.Set(1);
    // Whatever came in between, each observer's last word is the value now stored.
    EXPECT_EQ(log.back(), "b=2");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a=2"), 1);
    EXPECT_EQ(std::find(log.begin(), log.end(), "b=1"), log.end());
    EXPECT_EQ(value.Value(), 2);
}

TEST(ReactiveValue, AThrowingObserverEndsThePassButTheValueStays) {
    ReactiveValue<std::int64_t> value;
    Log log;
    auto thrower = std::make_shared<Recorder>("t", log);
    auto after = std::make_shared<Recorder>("after", log);
    thrower->OnNextHook = [] { throw std::runtime_error("observer failed"); };
    value.Subscribe(thrower);
    value.Subscribe(after);
    EXPECT_THROW(value.Set(4), std::runtime_error);
    EXPECT_EQ(value.Value(), 4);
    thrower->OnNextHook = nullptr;
    value.Set(5); // the next pass starts clean
    EXPECT_EQ(log, (Log{"t=4", "t=5", "after=5"}));
}

TEST(ReactiveValue, DisposingAfterTheValueIsGoneDoesNothing) {
    Log log;
    auto a = std::make_shared<Recorder>("a", log);
    std::optional<ReactiveValue<std::int64_t>::Unsubscriber> handle;
    {
        ReactiveValue<std::int64_t> value;
        handle.emplace(value.Subscribe(a));
    }
    handle->Dispose(); // the sanitizer would catch a reach into the destroyed value
    EXPECT_TRUE(log.empty());
}

} // namespace
