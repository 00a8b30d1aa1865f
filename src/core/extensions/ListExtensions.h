#pragma once
/// The list toolbox of the whole game: null-safe emptiness tests, reads guarded by the bounds,
/// taking from either end, uniform and weighted random choice, shuffling, moving an element to
/// another position and sorting by a key.
///
/// A list is any random-access container with insert and erase (std::vector, std::deque). Where
/// a list may be absent the operation also takes a pointer, and null reads as empty. Operations that
/// answer "an element or the default" return a copy; the ones that find an element return a pointer
/// to it, null when there is none. Random draws come from the IRandomSource passed in.
///
/// Indices are int, as the game's data counts them; an index that breaks an operation's stated
/// bounds throws std::out_of_range.
#include "core/RandomSource.h"
#include "core/Rounding.h"
#include "core/collections/ComparableValue.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace mox::core::extensions {

/// A container with count, access by index, and insertion and removal anywhere.
template <class L>
concept List = std::ranges::random_access_range<L> && std::ranges::sized_range<L> &&
               requires(L& list, std::ranges::range_value_t<L> value) {
                   list.insert(list.begin(), value);
                   list.erase(list.begin());
                   list.push_back(value);
                   list.pop_back();
                   list.clear();
               };

template <class L>
using ElementOf = std::ranges::range_value_t<L>;

namespace detail {

/// Pointers, smart pointers and optionals that hold nothing count as null elements.
template <class T>
bool IsNullItem(const T& item) {
    if constexpr (requires { item == nullptr; })
        return item == nullptr;
    else if constexpr (requires { item.has_value(); })
        return !item.has_value();
    else
        return false;
}

template <class L>
bool InBounds(const L& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(list);
}

template <class L>
int Count(const L& list) {
    return static_cast<int>(std::ranges::size(list));
}

// Walks the list once and keeps the first item whose key no later item beats.
template <class L, class KeyOf, class Better>
ElementOf<L> Extreme(const L& list, KeyOf&& keyOf, Better&& better) {
    using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, const ElementOf<L>&>>;
    const ElementOf<L>* best = nullptr;
    std::optional<Key> bestKey;
    for (const auto& item : list) {
        if (IsNullItem(item)) continue;
        Key key = std::invoke(keyOf, item);
        if constexpr (std::floating_point<Key>)
            if (std::isnan(key)) continue; // NaN is neither larger nor smaller than anything
        if (!bestKey || better(key, *bestKey)) {
            best = std::addressof(item);
            bestKey = std::move(key);
        }
    }
    return best ? *best : ElementOf<L>{};
}

// Puts the list in the order of its keys: fills the pooled (key, index) array, sorts it and
// moves the elements along the permutation in place.
template <class Key, class L, class KeyOf, class Before>
void SortByKeys(L& list, KeyOf keyOf, Before before) {
    thread_local std::vector<std::pair<Key, std::size_t>> pooled;
    thread_local bool pooledInUse = false;
    std::vector<std::pair<Key, std::size_t>> own;
    // A key function that sorts another list of the same key type gets its own array.
    auto& keys = pooledInUse ? own : pooled;
    const bool usesPooled = !pooledInUse;
    pooledInUse = true;
    struct Release {
        bool Active;
        bool& InUse;
        std::vector<std::pair<Key, std::size_t>>& Keys;
        ~Release() {
            Keys.clear();
            if (Active) InUse = false;
        }
    } release{usesPooled, pooledInUse, keys};

    const std::size_t n = std::ranges::size(list);
    keys.clear();
    for (std::size_t i = 0; i < n; ++i)
        keys.emplace_back(keyOf(list[i]), i);
    std::sort(keys.begin(), keys.end(),
              [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    // keys[j].second is the old position of the element that goes to j; follow each cycle once,
    // marking placed positions by pointing them at themselves.
    for (std::size_t start = 0; start < n; ++start) {
        if (keys[start].second == start) continue;
        ElementOf<L> carried = std::move(list[start]);
        std::size_t to = start;
        while (keys[to].second != start) {
            const std::size_t from = keys[to].second;
            list[to] = std::move(list[from]);
            keys[to].second = to;
            to = from;
        }
        list[to] = std::move(carried);
        keys[to].second = to;
    }
}

template <class Key>
auto OrderFor(bool reverse) {
    return [reverse](const Key& a, const Key& b) {
        if constexpr (std::floating_point<Key>) {
            // A total order, so that NaN keys cannot break the sort.
            return reverse ? std::weak_order(b, a) < 0 : std::weak_order(a, b) < 0;
        } else {
            // Descending by comparing the other way round, not by negating: the smallest integer
            // has no negation.
            return reverse ? b < a : a < b;
        }
    };
}

} // namespace detail

// ---- Emptiness and guarded reads ----

// Texts have their own forms (StringExtensions.h): a character array is not a list of characters.
template <std::ranges::sized_range L>
    requires(!std::is_convertible_v<const L&, std::string_view>)
bool IsNullOrEmpty(const L& list) {
    return std::ranges::empty(list);
}
template <std::ranges::sized_range L>
bool IsNullOrEmpty(const L* list) {
    return list == nullptr || std::ranges::empty(*list);
}

/// The element at the index, or null when the list is null or the index is outside it.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
auto* GetByIndex(L& list, int index) {
    using Pointer = decltype(std::addressof(*std::ranges::begin(list)));
    return detail::InBounds(list, index) ? std::addressof(std::ranges::begin(list)[index]) : Pointer{};
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
auto* GetByIndex(L* list, int index) {
    using Pointer = decltype(std::addressof(*std::ranges::begin(*list)));
    return list == nullptr ? Pointer{} : GetByIndex(*list, index);
}

/// The last element, or the given default for an empty list.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
ElementOf<L> GetLast(const L& list, ElementOf<L> defaultValue = {}) {
    return std::ranges::empty(list) ? defaultValue : std::ranges::begin(list)[detail::Count(list) - 1];
}

/// list[index], or the last element when the index is past the end; the default for an empty list.
/// Throws std::out_of_range for a negative index.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
ElementOf<L> GetByIndexOrLast(const L& list, int index) {
    if (std::ranges::empty(list)) return ElementOf<L>{};
    if (index < 0) throw std::out_of_range("GetByIndexOrLast: negative index");
    return std::ranges::begin(list)[std::min(index, detail::Count(list) - 1)];
}

// ---- Taking from the ends ----

/// Removes and returns the last element; the given default for an empty list.
template <List L>
ElementOf<L> Pop(L& list, ElementOf<L> defaultValue = {}) {
    if (list.empty()) return defaultValue;
    ElementOf<L> last = std::move(list.back());
    list.pop_back();
    return last;
}

/// Removes and returns the first element; the given default for an empty list.
template <List L>
ElementOf<L> Dequeue(L& list, ElementOf<L> defaultValue = {}) {
    if (list.empty()) return defaultValue;
    ElementOf<L> first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

/// Appends the values in order; a list may be appended to itself.
template <List L, std::ranges::input_range R>
void AddRange(L& list, const R& values) {
    if constexpr (std::same_as<L, R>) {
        if (std::addressof(list) == std::addressof(values)) {
            const L copy = values;
            list.insert(list.end(), std::ranges::begin(copy), std::ranges::end(copy));
            return;
        }
    }
    list.insert(list.end(), std::ranges::begin(values), std::ranges::end(values));
}

/// Appends the value, duplicates included; false only for a null list.
template <List L>
bool TryAdd(L* list, ElementOf<L> value) {
    if (list == nullptr) return false;
    list->push_back(std::move(value));
    return true;
}

/// Empties the list, or makes a new empty one where there was none.
template <class L>
void ClearOrNew(std::optional<L>& list) {
    if (list)
        list->clear();
    else
        list.emplace();
}
template <class L>
void ClearOrNew(std::unique_ptr<L>& list) {
    if (list)
        list->clear();
    else
        list = std::make_unique<L>();
}

/// Removes the last elements until at most newCount are left; never adds. True when any went.
template <List L>
bool SetCount(L& list, int newCount) {
    const std::size_t keep = static_cast<std::size_t>(std::max(newCount, 0));
    if (list.size() <= keep) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
    return true;
}

// ---- Random choice ----

/// A uniformly chosen element; the default for an empty list.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
ElementOf<L> GetRandom(const L& list, IRandomSource& random) {
    if (std::ranges::empty(list)) return ElementOf<L>{};
    return std::ranges::begin(list)[random.NextInt(detail::Count(list))];
}

/// A uniformly chosen element among those that satisfy the predicate; the default when none does.
template <std::ranges::random_access_range L, class Predicate>
    requires std::ranges::sized_range<L> &&
             std::same_as<std::invoke_result_t<Predicate&, const ElementOf<L>&>, bool>
ElementOf<L> GetRandom(const L& list, Predicate predicate, IRandomSource& random) {
    std::vector<const ElementOf<L>*> matching;
    for (const auto& item : list)
        if (std::invoke(predicate, item)) matching.push_back(std::addressof(item));
    if (matching.empty()) return ElementOf<L>{};
    return *matching[static_cast<std::size_t>(random.NextInt(static_cast<int>(matching.size())))];
}

/// An element chosen with probability proportional to its weight: one draw u in [0, 1] picks
/// the first element at which the running sum of weights reaches u times the total. Null when the
/// total is 0, or when rounding or negative weights leave no element chosen.
template <std::ranges::random_access_range L, class Weight>
    requires std::ranges::sized_range<L> &&
             std::is_arithmetic_v<std::invoke_result_t<Weight&, const ElementOf<L>&>> &&
             (!std::same_as<std::invoke_result_t<Weight&, const ElementOf<L>&>, bool>)
auto* GetRandom(L& list, Weight weight, IRandomSource& random) {
    using Pointer = decltype(std::addressof(*std::ranges::begin(list)));
    double total = 0;
    for (const auto& item : list)
        total += static_cast<double>(std::invoke(weight, item));
    if (total == 0) return Pointer{};
    double remaining = total * static_cast<double>(random.NextUnit());
    for (auto& item : list) {
        remaining -= static_cast<double>(std::invoke(weight, item));
        if (remaining <= 0) return std::addressof(item);
    }
    return Pointer{};
}

/// Fisher-Yates from the end; a list of fewer than two elements draws nothing.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
void Shuffle(L& list, IRandomSource& random) {
    auto first = std::ranges::begin(list);
    for (int n = detail::Count(list); n > 1;) {
        const int k = random.NextInt(n);
        --n;
        std::ranges::iter_swap(first + n, first + k);
    }
}

// ---- Extremes ----

/// The element with the largest key; the first of equal keys wins. Null elements (empty pointers
/// and optionals) and NaN keys are skipped; the default when nothing is left.
template <std::ranges::input_range L, class KeyOf>
ElementOf<L> GetMax(const L& list, KeyOf key) {
    return detail::Extreme(list, key, [](const auto& a, const auto& b) { return b < a; });
}
template <std::ranges::input_range L, class KeyOf>
ElementOf<L> GetMin(const L& list, KeyOf key) {
    return detail::Extreme(list, key, [](const auto& a, const auto& b) { return a < b; });
}
/// The same with a comparer(a, b) that is negative, zero or positive as a is below, equal to or
/// above b.
template <std::ranges::input_range L, class KeyOf, class Comparer>
ElementOf<L> GetMax(const L& list, KeyOf key, Comparer comparer) {
    return detail::Extreme(list, key, [&](const auto& a, const auto& b) { return comparer(a, b) > 0; });
}
template <std::ranges::input_range L, class KeyOf, class Comparer>
ElementOf<L> GetMin(const L& list, KeyOf key, Comparer comparer) {
    return detail::Extreme(list, key, [&](const auto& a, const auto& b) { return comparer(a, b) < 0; });
}
template <std::ranges::input_range L, class KeyOf>
ElementOf<L> GetMax(const L* list, KeyOf key) {
    return list == nullptr ? ElementOf<L>{} : GetMax(*list, key);
}
template <std::ranges::input_range L, class KeyOf>
ElementOf<L> GetMin(const L* list, KeyOf key) {
    return list == nullptr ? ElementOf<L>{} : GetMin(*list, key);
}

// ---- Order ----

/// Reverses the list; null does nothing.
template <std::ranges::bidirectional_range L>
void Reverse(L* list) {
    if (list != nullptr) std::ranges::reverse(*list);
}

/// Removes, for each element that satisfies the predicate, the first element equal to it.
/// False, and the list unchanged, when none does.
template <List L, class Predicate>
bool Remove(L& list, Predicate predicate) {
    std::vector<ElementOf<L>> matching;
    for (const auto& item : list)
        if (std::invoke(predicate, item)) matching.push_back(item);
    if (matching.empty()) return false;
    for (const auto& value : matching)
        if (auto found = std::ranges::find(list, value); found != list.end()) list.erase(found);
    return true;
}

/// True when both exist, have the same count and equal elements at every index.
template <std::ranges::sized_range A, std::ranges::sized_range B>
bool EqualsSequence(const A* first, const B* other) {
    if (first == nullptr || other == nullptr || std::ranges::size(*first) != std::ranges::size(*other))
        return false;
    return std::ranges::equal(*first, *other);
}
template <std::ranges::sized_range A, std::ranges::sized_range B>
bool EqualsSequence(const A& first, const B& other) {
    return EqualsSequence(std::addressof(first), std::addressof(other));
}

/// Moves the element at currentIndex to desiredIndex, shifting those between. False for a null
/// list, one of fewer than two elements, or a current index outside it; throws std::out_of_range
/// for a desired index outside it.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
bool SetIndex(L* list, int currentIndex, int desiredIndex) {
    if (list == nullptr || std::ranges::size(*list) < 2 || !detail::InBounds(*list, currentIndex))
        return false;
    if (!detail::InBounds(*list, desiredIndex))
        throw std::out_of_range("SetIndex: desired index outside the list");
    auto first = std::ranges::begin(*list);
    if (currentIndex < desiredIndex)
        std::rotate(first + currentIndex, first + currentIndex + 1, first + desiredIndex + 1);
    else
        std::rotate(first + desiredIndex, first + currentIndex, first + currentIndex + 1);
    return true;
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
bool SetIndex(L& list, int currentIndex, int desiredIndex) {
    return SetIndex(std::addressof(list), currentIndex, desiredIndex);
}

template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
bool SetFirst(L& list, int currentIndex) {
    return SetIndex(list, currentIndex, 0);
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
bool SetLast(L& list, int currentIndex) {
    return SetIndex(list, currentIndex, detail::Count(list) - 1);
}
/// By element: its first occurrence moves. Lists of integers move by index only.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L> && (!std::integral<ElementOf<L>>)
bool SetFirst(L& list, const ElementOf<L>& element) {
    const auto found = std::ranges::find(list, element);
    if (found == std::ranges::end(list)) return false;
    return SetIndex(list, static_cast<int>(found - std::ranges::begin(list)), 0);
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L> && (!std::integral<ElementOf<L>>)
bool SetLast(L& list, const ElementOf<L>& element) {
    const auto found = std::ranges::find(list, element);
    if (found == std::ranges::end(list)) return false;
    return SetIndex(list, static_cast<int>(found - std::ranges::begin(list)), detail::Count(list) - 1);
}

// ---- Sorting by key ----

/// Sorts by key(x), ascending, or descending with reverse; the key function returns a 64-bit float,
/// a 32-bit or a 64-bit integer. Not stable. Steady-state sorts allocate nothing.
template <std::ranges::random_access_range L, class KeyOf>
    requires std::ranges::sized_range<L> &&
             std::is_arithmetic_v<std::invoke_result_t<KeyOf&, const ElementOf<L>&>>
void SmartSort(L& list, KeyOf key, bool reverse = false) {
    using Result = std::invoke_result_t<KeyOf&, const ElementOf<L>&>;
    using Key = std::conditional_t<std::floating_point<Result>, double,
                                   std::conditional_t<(sizeof(Result) > 4), std::int64_t, std::int32_t>>;
    detail::SortByKeys<Key>(
        list, [&](const ElementOf<L>& item) { return static_cast<Key>(std::invoke(key, item)); },
        detail::OrderFor<Key>(reverse));
}

/// Float keys at a resolution of one tenth: the key is trunc(value × 10). Null does nothing.
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
void SmartSort(L* list, const collections::IComparableValue<ElementOf<L>>* source, bool reverse = false) {
    if (list == nullptr || source == nullptr) return;
    detail::SortByKeys<std::int32_t>(
        *list,
        [&](const ElementOf<L>& item) {
            return SaturatingCast<std::int32_t>(source->GetValue(item) * 10.0f);
        },
        detail::OrderFor<std::int32_t>(reverse));
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
void SmartSort(L* list, const collections::IIntComparableValue<ElementOf<L>>* source, bool reverse = false) {
    if (list == nullptr || source == nullptr) return;
    detail::SortByKeys<std::int32_t>(
        *list, [&](const ElementOf<L>& item) { return source->GetValue(item); },
        detail::OrderFor<std::int32_t>(reverse));
}
template <std::ranges::random_access_range L>
    requires std::ranges::sized_range<L>
void SmartSort(L* list, const collections::ILongComparableValue<ElementOf<L>>* source, bool reverse = false) {
    if (list == nullptr || source == nullptr) return;
    detail::SortByKeys<std::int64_t>(
        *list, [&](const ElementOf<L>& item) { return source->GetValue(item); },
        detail::OrderFor<std::int64_t>(reverse));
}

} // namespace mox::core::extensions
