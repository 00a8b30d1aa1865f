#pragma once
/// The shared shape of objects that know their pool and go back to it by themselves: they are
/// handed out as a Ptr, and letting the Ptr go (reset, scope end, Free) gives the object back.
#include "core/pools/ObjectPool.h"

#include <memory>

namespace mox::core::pools {

template <class Derived>
class SelfReturning {
public:
    struct FreeToPool {
        void operator()(Derived* object) const { Derived::GiveBack(std::unique_ptr<Derived>(object)); }
    };
    using Ptr = std::unique_ptr<Derived, FreeToPool>;

    SelfReturning(const SelfReturning&) = delete;
    SelfReturning& operator=(const SelfReturning&) = delete;

    /// Gives the instance back now.
    static void Free(Ptr instance) { instance.reset(); }

protected:
    /// Without a pool, a freed instance is destroyed.
    explicit SelfReturning(ObjectPool<Derived>* pool) : _pool(pool) {}
    ~SelfReturning() = default;

    static Ptr Lend(ObjectPool<Derived>& pool) { return Ptr(pool.Allocate().release()); }
    /// A new pool whose factory binds each instance to it.
    static std::unique_ptr<ObjectPool<Derived>> MakePool(std::size_t size) {
        return std::make_unique<ObjectPool<Derived>>(
            typename ObjectPool<Derived>::BoundFactory{
                [](ObjectPool<Derived>& pool) { return std::make_unique<Derived>(&pool); }},
            size);
    }
    static void ReturnTo(std::unique_ptr<Derived> object) {
        if (ObjectPool<Derived>* pool = object->_pool) pool->Free(std::move(object));
    }

    ObjectPool<Derived>* _pool; // not owned: pools outlive their instances
};

} // namespace mox::core::pools
