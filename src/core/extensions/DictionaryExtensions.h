#pragma once
/// Reading a dictionary that may lack the key or be absent, and writing without caring whether
/// the key is there.
#include <utility>

namespace mox::core::extensions {

/// The stored value, or the value type's default for a missing key or a null dictionary.
template <class M>
typename M::mapped_type TryGet(const M* dictionary, const typename M::key_type& key) {
    if (dictionary == nullptr) return typename M::mapped_type{};
    const auto found = dictionary->find(key);
    return found == dictionary->end() ? typename M::mapped_type{} : found->second;
}
template <class M>
    requires requires(const M& m) { m.find(std::declval<typename M::key_type>()); }
typename M::mapped_type TryGet(const M& dictionary, const typename M::key_type& key) {
    return TryGet(&dictionary, key);
}

/// Replaces the key's value, or adds the pair.
template <class M, class K, class V>
void AddOrUpdate(M& dictionary, K&& key, V&& value) {
    dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
}

} // namespace mox::core::extensions
