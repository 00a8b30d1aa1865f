#pragma once
/// A hash map that returns itself, emptied, to its pool of 128 when its handle goes.
#include "core/pools/SelfReturning.h"

#include <unordered_map>

namespace mox::core::pools {

template <class K, class V>
class PooledDictionary final : public std::unordered_map<K, V>, public SelfReturning<PooledDictionary<K, V>> {
    using Base = SelfReturning<PooledDictionary<K, V>>;
    friend Base;

public:
    using typename Base::Ptr;

    explicit PooledDictionary(ObjectPool<PooledDictionary>* pool = nullptr) : Base(pool) {}

    /// An empty dictionary from the shared pool.
    static Ptr GetInstance() { return Base::Lend(*PoolInstance()); }
    static std::unique_ptr<ObjectPool<PooledDictionary>> CreatePool() { return Base::MakePool(128); }

private:
    static const std::unique_ptr<ObjectPool<PooledDictionary>>& PoolInstance() {
        static const std::unique_ptr<ObjectPool<PooledDictionary>> s_poolInstance = CreatePool();
        return s_poolInstance;
    }
    static void GiveBack(std::unique_ptr<PooledDictionary> dictionary) {
        dictionary->clear();
        Base::ReturnTo(std::move(dictionary));
    }
};

} // namespace mox::core::pools
