#pragma once
/// A small lock-free pool of reusable objects, so that steady-state code allocates nothing.
///
/// The pool owns its idle objects; an object handed out by Allocate belongs to the caller until it
/// is given back with Free. A pool of size N keeps at most N idle objects: one in the fast first
/// slot, the rest in N - 1 further slots scanned in order. When every slot is taken a freed object
/// is destroyed.
///
/// Any number of threads may allocate and free at once. Each slot changes hands only through an
/// atomic exchange, so no object is handed out twice, and an object that finds no empty slot is
/// destroyed, so none leaks.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace mox::core::pools {

template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    /// A factory that is told the pool, for objects that return themselves to it.
    using BoundFactory = std::function<std::unique_ptr<T>(ObjectPool&)>;

    /// Twice as many slots as the machine has processors.
    explicit ObjectPool(Factory factory) : ObjectPool(std::move(factory), DefaultSize()) {}
    /// Throws std::invalid_argument for a size below 1.
    ObjectPool(Factory factory, std::size_t size)
        : ObjectPool(BoundFactory{[plain = std::move(factory)](ObjectPool&) { return plain(); }}, size) {}
    ObjectPool(BoundFactory factory, std::size_t size)
        : _items(std::make_unique<Element[]>(CheckedSize(size) - 1)),
          _count(size - 1),
          _factory(std::move(factory)) {}

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    ~ObjectPool() {
        // The slots are the only owners of idle objects.
        delete _firstItem.exchange(nullptr);
        for (std::size_t i = 0; i < _count; ++i)
            delete _items[i].Value.exchange(nullptr);
    }

    /// An idle object (the first slot first, then the others in order), or a new one.
    std::unique_ptr<T> Allocate() {
        if (T* taken = Take(_firstItem)) return std::unique_ptr<T>(taken);
        for (std::size_t i = 0; i < _count; ++i)
            if (T* taken = Take(_items[i].Value)) return std::unique_ptr<T>(taken);
        return _factory(*this);
    }

    /// Keeps the object in the first empty slot, or destroys it when there is none; null does nothing.
    void Free(std::unique_ptr<T>&& object) {
        if (!object) return;
        if (Put(_firstItem, object)) return;
        for (std::size_t i = 0; i < _count; ++i)
            if (Put(_items[i].Value, object)) return;
        object.reset();
    }
    /// The same for the caller's variable, which is null afterwards.
    void Free(std::unique_ptr<T>& object) { Free(std::move(object)); }

    /// Nothing is tracked; kept for callers that replace a pooled object with another.
    void ForgetTrackedObject(const T* /*old*/, const T* /*replacement*/ = nullptr) {}

    /// How many objects the pool keeps at most.
    [[nodiscard]] std::size_t Size() const { return _count + 1; }
    /// How many idle objects it holds now; exact only while no other thread uses the pool.
    [[nodiscard]] std::size_t IdleCount() const {
        std::size_t idle = _firstItem.load(std::memory_order_acquire) != nullptr ? 1 : 0;
        for (std::size_t i = 0; i < _count; ++i)
            idle += _items[i].Value.load(std::memory_order_acquire) != nullptr;
        return idle;
    }

private:
    struct Element {
        std::atomic<T*> Value{nullptr};
    };

    static std::size_t DefaultSize() { return 2 * std::max(1u, std::thread::hardware_concurrency()); }
    static std::size_t CheckedSize(std::size_t size) {
        if (size < 1) throw std::invalid_argument("ObjectPool: size must be at least 1");
        return size;
    }

    static T* Take(std::atomic<T*>& slot) {
        // The plain read keeps empty slots cheap; the exchange makes the taking exclusive.
        if (slot.load(std::memory_order_relaxed) == nullptr) return nullptr;
        return slot.exchange(nullptr, std::memory_order_acquire);
    }

    static bool Put(std::atomic<T*>& slot, std::unique_ptr<T>& object) {
        T* expected = nullptr;
        if (slot.load(std::memory_order_relaxed) != nullptr) return false;
        // A racing Free may fill the slot between the read and here; then look further instead of
        // overwriting (and so leaking) its object.
        if (!slot.compare_exchange_strong(expected, object.get(), std::memory_order_release,
                                          std::memory_order_relaxed))
            return false;
        (void)object.release(); // the slot owns it now
        return true;
    }

    std::atomic<T*> _firstItem{nullptr};
    std::unique_ptr<Element[]> _items;
    std::size_t _count;
    BoundFactory _factory;
};

} // namespace mox::core::pools
