#pragma once

#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "runtime/TypeName.h"
#include "runtime/WhenAll.h"
#include "runtime/detail/CallbackList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Runtime {

// Typed in-process messages: whoever announces an event publishes it without knowing who reacts.
// Each message type has one broker, registered in the container scope that owns it; a child
// scope reaches its parent's brokers through the container. A value message is handed to each
// subscriber as a const reference to the publisher's value (a subscriber that keeps it copies
// it); a message that is a class instance travels as a std::shared_ptr to it.

template <class M>
class IPublisher {
public:
    virtual ~IPublisher() = default;
    /// Calls every current subscriber in turn, at once, on the main thread. A failing subscriber
    /// is logged and the others are still called; the publisher learns nothing.
    virtual void Publish(const M& message) = 0;
};

template <class M>
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    /// The handler is called for each message published while the subscription is active.
    virtual Subscription Subscribe(std::function<void(const M&)> handler) = 0;
};

/// The synchronous broker. A publish walks the subscribers present when it began, in
/// subscription order: one that subscribes meanwhile hears the next message, and one released
/// meanwhile (by itself or by another subscriber) is not called after its release.
template <class M>
class MessageBroker final : public IPublisher<M>, public ISubscriber<M> {
public:
    void Publish(const M& message) override { _subscribers.Invoke(FailureContext(), message); }
    Subscription Subscribe(std::function<void(const M&)> handler) override {
        return _subscribers.Add(std::move(handler));
    }
    [[nodiscard]] std::size_t SubscriberCount() const { return _subscribers.Count(); }

private:
    static std::string_view FailureContext() {
        static const std::string context = "Subscriber of " + std::string(TypeName<M>());
        return context;
    }

    detail::CallbackList<const M&> _subscribers;
};

template <class M>
class IAsyncPublisher {
public:
    virtual ~IAsyncPublisher() = default;
    /// Starts every current subscriber and returns at once; their failures are unobserved.
    virtual void Publish(const M& message) = 0;
    /// Starts every current subscriber and finishes when all have (WhenAll: the first failure fails it).
    virtual Task<> PublishAsync(M message) = 0;
};

template <class M>
class IAsyncSubscriber {
public:
    virtual ~IAsyncSubscriber() = default;
    /// The handler gets its own copy of each message, which it may keep across waits.
    virtual Subscription Subscribe(std::function<Task<>(M)> handler) = 0;
};

/// The asynchronous broker: subscribers are coroutines. Subscribers are started in subscription
/// order, each running up to its first wait before the next starts; the same rules as the
/// synchronous broker decide who is started. A subscriber released while its coroutine runs is not
/// interrupted: the broker keeps its handler alive until the coroutine ends.
template <class M>
class AsyncMessageBroker final : public IAsyncPublisher<M>, public IAsyncSubscriber<M> {
public:
    void Publish(const M& message) override {
        for (Task<>& started : StartAll(message))
            Forget(std::move(started));
    }
    Task<> PublishAsync(M message) override { return WhenAll(StartAll(message)); }
    Subscription Subscribe(std::function<Task<>(M)> handler) override {
        auto shared = std::make_shared<std::function<Task<>(M)>>(std::move(handler));
        return _subscribers.Add([shared](const M& message, std::vector<Task<>>& started) {
            started.push_back(Run(shared, message));
        });
    }
    [[nodiscard]] std::size_t SubscriberCount() const { return _subscribers.Count(); }

private:
    static Task<> Run(std::shared_ptr<std::function<Task<>(M)>> handler, M message) {
        co_await (*handler)(std::move(message));
    }

    std::vector<Task<>> StartAll(const M& message) {
        std::vector<Task<>> started;
        _subscribers.Invoke("Asynchronous subscriber", message, started);
        return started;
    }

    detail::CallbackList<const M&, std::vector<Task<>>&> _subscribers;
};

} // namespace Runtime
