#pragma once
/// A hash set that returns itself, emptied, to its pool of 128 when its handle goes.
#include "core/pools/SelfReturning.h"

#include <unordered_set>

namespace mox::core::pools {

template <class T>
class PooledHashSet final : public std::unordered_set<T>, public SelfReturning<PooledHashSet<T>> {
    using Base = SelfReturning<PooledHashSet<T>>;
    friend Base;

public:
    using typename Base::Ptr;

    explicit PooledHashSet(ObjectPool<PooledHashSet>* pool = nullptr) : Base(pool) {}

    /// An empty set from the shared pool.
    static Ptr GetInstance() { return Base::Lend(*PoolInstance()); }
    static std::unique_ptr<ObjectPool<PooledHashSet>> CreatePool() { return Base::MakePool(128); }

private:
    static const std::unique_ptr<ObjectPool<PooledHashSet>>& PoolInstance() {
        static const std::unique_ptr<ObjectPool<PooledHashSet>> s_poolInstance = CreatePool();
        return s_poolInstance;
    }
    static void GiveBack(std::unique_ptr<PooledHashSet> set) {
        set->clear();
        Base::ReturnTo(std::move(set));
    }
};

} // namespace mox::core::pools
