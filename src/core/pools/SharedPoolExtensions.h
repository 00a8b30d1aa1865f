#pragma once
/// Taking pooled collections, builders and stopwatches out empty, and giving them back emptied
/// and, after a large use, shrunk, so that one big job does not pin a big buffer in a pool for
/// the rest of the process.
///
/// The kinds that are cleared: text builders (std::string), stopwatches, lists (std::vector),
/// hash sets (std::unordered_set), queues (std::queue, std::deque), stacks (std::stack) and
/// dictionaries (std::unordered_map).
#include "core/Stopwatch.h"
#include "core/pools/ObjectPool.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <memory>
#include <queue>
#include <stack>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mox::core::pools {

namespace detail {
template <class T, template <class...> class Template>
inline constexpr bool IsSpecialization = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsSpecialization<Template<Args...>, Template> = true;
} // namespace detail

/// A type that SharedPoolExtensions knows how to empty.
template <class T>
concept ClearablePooled =
    std::same_as<T, std::string> || std::derived_from<T, Stopwatch> ||
    detail::IsSpecialization<T, std::vector> || detail::IsSpecialization<T, std::unordered_set> ||
    detail::IsSpecialization<T, std::unordered_map> || detail::IsSpecialization<T, std::deque> ||
    detail::IsSpecialization<T, std::queue> || detail::IsSpecialization<T, std::stack>;

struct SharedPoolExtensions {
    /// The largest size that a collection or builder keeps when it goes back to a pool.
    static constexpr std::size_t Threshold = 512;
};

namespace detail {

template <class T>
void Empty(T& object) {
    if constexpr (std::derived_from<T, Stopwatch>)
        object.Reset();
    else if constexpr (IsSpecialization<T, std::queue> || IsSpecialization<T, std::stack>)
        object = T{};
    else
        object.clear();
}

// Replaces the storage with a fresh one of exactly the threshold's capacity.
template <class T>
void CapAtThreshold(T& object) {
    if (object.capacity() <= SharedPoolExtensions::Threshold) return;
    T fresh;
    fresh.reserve(SharedPoolExtensions::Threshold);
    object.swap(fresh);
}

} // namespace detail

/// An object from the pool, empty.
template <ClearablePooled T>
std::unique_ptr<T> AllocateAndClear(ObjectPool<T>& pool) {
    std::unique_ptr<T> object = pool.Allocate();
    if (object) detail::Empty(*object);
    return object;
}

/// Empties the object and gives it back; see the rule for each kind. Null does nothing.
template <ClearablePooled T>
void ClearAndFree(ObjectPool<T>& pool, std::unique_ptr<T> object) {
    if (!object) return;
    constexpr std::size_t threshold = SharedPoolExtensions::Threshold;
    if constexpr (std::same_as<T, std::string> || detail::IsSpecialization<T, std::vector>) {
        object->clear();
        detail::CapAtThreshold(*object);
    } else if constexpr (std::derived_from<T, Stopwatch>) {
        object->Reset();
    } else if constexpr (detail::IsSpecialization<T, std::unordered_map>) {
        // A dictionary that grew this large is dropped whole rather than cleared entry by entry.
        if (object->size() > threshold) return;
        object->clear();
    } else if constexpr (detail::IsSpecialization<T, std::unordered_set>) {
        const std::size_t count = object->size();
        object->clear();
        if (count > threshold) *object = T(0, object->hash_function(), object->key_eq());
    } else if constexpr (detail::IsSpecialization<T, std::deque>) {
        const std::size_t count = object->size();
        object->clear();
        if (count > threshold) object->shrink_to_fit();
    } else {
        object =
            std::make_unique<T>(); // std::queue, std::stack: a fresh adaptor is the only way to empty them
    }
    pool.Free(std::move(object));
}

} // namespace mox::core::pools
