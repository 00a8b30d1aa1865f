#pragma once
/// A scoped loan from an ObjectPool: the object is taken when the handle is made and given back
/// when it is disposed or destroyed, whichever comes first. Handles move but do not copy, so an
/// object is given back once.
#include "core/pools/ObjectPool.h"
#include "core/pools/SharedPoolExtensions.h"

#include <memory>
#include <utility>

namespace mox::core::pools {

template <class T>
class PooledObject {
public:
    using Allocator = std::unique_ptr<T> (*)(ObjectPool<T>&);
    using Releaser = void (*)(ObjectPool<T>&, std::unique_ptr<T>);

    /// Takes allocator(pool) at once.
    PooledObject(ObjectPool<T>& pool, Allocator allocator, Releaser releaser)
        : _releaser(releaser), _pool(&pool), _pooledObject(allocator(pool)) {}

    PooledObject(PooledObject&& other) noexcept
        : _releaser(other._releaser), _pool(other._pool), _pooledObject(std::move(other._pooledObject)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            _releaser = other._releaser, _pool = other._pool, _pooledObject = std::move(other._pooledObject);
        }
        return *this;
    }
    ~PooledObject() { Dispose(); }

    /// A handle that empties its object when taking it and when giving it back.
    static PooledObject Create(ObjectPool<T>& pool)
        requires ClearablePooled<T>
    {
        return PooledObject(pool, &AllocateAndClear<T>, &ClearAndFree<T>);
    }

    /// The held object; the handle must not be disposed.
    [[nodiscard]] T& Object() const { return *_pooledObject; }

    /// Gives the object back; a second call does nothing.
    void Dispose() {
        if (_pooledObject) _releaser(*_pool, std::move(_pooledObject));
        _pooledObject.reset();
    }

private:
    static std::unique_ptr<T> PlainAllocate(ObjectPool<T>& pool) { return pool.Allocate(); }
    static void PlainFree(ObjectPool<T>& pool, std::unique_ptr<T> object) { pool.Free(std::move(object)); }

    template <class U>
    friend PooledObject<U> GetPooledObject(ObjectPool<U>& pool);

    Releaser _releaser;
    ObjectPool<T>* _pool;
    std::unique_ptr<T> _pooledObject;
};

/// A handle for the pool: emptied on both ends for the kinds SharedPoolExtensions knows, taken and
/// given back as it is for any other type.
template <class T>
PooledObject<T> GetPooledObject(ObjectPool<T>& pool) {
    if constexpr (ClearablePooled<T>)
        return PooledObject<T>::Create(pool);
    else
        return PooledObject<T>(pool, &PooledObject<T>::PlainAllocate, &PooledObject<T>::PlainFree);
}

} // namespace mox::core::pools
