/*
 * Hands out type ids and chains resolvers. CompositeResolver::Find uses the id as a cache index,
 * and Ask walks the resolvers in order until one answers.
 */
#include "serialization/Resolvers.h"

namespace mox::serialization {

namespace {
std::atomic<std::size_t> nextTypeId{0};
// Marks a cache slot whose type no resolver knows.
const char unknownType = 0;
} // namespace

// Relaxed order is enough, since only the uniqueness of the number matters.
std::size_t NextTypeId() { return nextTypeId.fetch_add(1, std::memory_order_relaxed); }

const StandardResolver& StandardResolver::Instance() {
    static const StandardResolver instance;
    return instance;
}

const IFormatterResolver& StandardResolverInstance() { return StandardResolver::Instance(); }

CompositeResolver::CompositeResolver(std::initializer_list<const IFormatterResolver*> resolvers)
    : CompositeResolver(std::vector<const IFormatterResolver*>(resolvers)) {}

CompositeResolver::CompositeResolver(std::vector<const IFormatterResolver*> resolvers)
    : _resolvers(std::move(resolvers)), _cache(std::make_unique<std::atomic<const void*>[]>(CacheSize)) {}

const void* CompositeResolver::Ask(const TypeEntry& type) const {
    for (const auto* resolver : _resolvers)
        if (const void* formatter = resolver->Find(type)) return formatter;
    return nullptr;
}

const void* CompositeResolver::Find(const TypeEntry& type) const {
    if (type.Id >= CacheSize) return Ask(type);
    auto& slot = _cache[type.Id];
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees what
    // was written before it.
    const void* cached = slot.load(std::memory_order_acquire);
    if (!cached) {
        std::lock_guard lock(_fill);
        // Another thread may have filled the slot while this one waited for the lock.
        cached = slot.load(std::memory_order_relaxed);
        if (!cached) {
            const void* answer = Ask(type);
            // Null means not asked yet, so an unknown type needs its own marker.
            cached = answer ? answer : &unknownType;
            slot.store(cached, std::memory_order_release);
        }
    }
    return cached == &unknownType ? nullptr : cached;
}

} // namespace mox::serialization
