#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Runtime {

class DisposableBag;

/// A registration that lasts as long as this handle: a message subscription, a frame-loop
/// callback, a cancellation callback. Releasing it (explicitly or by destroying the handle) is
/// idempotent and safe from inside the very callback it registered, and once released the
/// callback is not called again. The thing it registered with may already be gone.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : _release(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : _release(std::exchange(other._release, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            _release = std::exchange(other._release, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }

    void Release() {
        if (auto release = std::exchange(_release, {})) release();
    }
    [[nodiscard]] bool IsActive() const { return static_cast<bool>(_release); }

    /// Hands the subscription to `bag`, which releases it with the others.
    void AddTo(DisposableBag& bag) &&;

private:
    std::function<void()> _release;
};

/// The subscriptions of one owner, released together (newest first) when the owner is done.
class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(DisposableBag&&) noexcept = default;
    DisposableBag& operator=(DisposableBag&& other) noexcept {
        if (this != &other) {
            Clear();
            _items = std::move(other._items);
        }
        return *this;
    }
    ~DisposableBag() { Clear(); }

    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    void Clear() {
        while (!_items.empty()) {
            Subscription last = std::move(_items.back());
            _items.pop_back();
            last.Release();
        }
    }
    [[nodiscard]] std::size_t Size() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

inline void Subscription::AddTo(DisposableBag& bag) && { bag.Add(std::move(*this)); }

} // namespace Runtime
