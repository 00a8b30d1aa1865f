#pragma once
/// The resolvers: the standard one (scalars, strings, vectors, optionals, shared pointers), one
/// over a list of types, and the composite that chains them.
///
///     using MyResolver = TypeListResolver<TypeList<PlayerCurrency, std::vector<PlayerCurrency>>>;
///     CompositeResolver chain{{&MyResolver::Instance(), &StandardResolver::Instance()}};
///     SerializerOptions options{.Resolver = &chain};
#include "serialization/Formatters.h"

#include <array>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace mox::serialization {

/// Answers the types that need nothing but the language: see StandardType.
class StandardResolver final : public IFormatterResolver {
public:
    static const StandardResolver& Instance();
    [[nodiscard]] const void* Find(const TypeEntry& type) const override {
        return type.Standard ? type.Standard() : nullptr;
    }
};

/// Asks its resolvers in registration order and keeps, per type, the first answer for its whole
/// life (a type that no resolver knows is remembered as unknown). Safe to ask from several threads.
class CompositeResolver final : public IFormatterResolver {
public:
    explicit CompositeResolver(std::initializer_list<const IFormatterResolver*> resolvers);
    explicit CompositeResolver(std::vector<const IFormatterResolver*> resolvers);

    [[nodiscard]] const void* Find(const TypeEntry& type) const override;

private:
    // Slots indexed by TypeEntry::Id; types numbered beyond the cache are asked uncached.
    static constexpr std::size_t CacheSize = 2048;

    const void* Ask(const TypeEntry& type) const;

    std::vector<const IFormatterResolver*> _resolvers;
    std::unique_ptr<std::atomic<const void*>[]> _cache;
    mutable std::mutex _fill;
};

template <class... Ts>
struct TypeList {};

template <class... Lists>
struct JoinTypeLists;
template <class... A>
struct JoinTypeLists<TypeList<A...>> {
    using Type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct JoinTypeLists<TypeList<A...>, TypeList<B...>, Rest...> {
    using Type = typename JoinTypeLists<TypeList<A..., B...>, Rest...>::Type;
};
/// One list of the types of several lists, in order.
template <class... Lists>
using JoinTypes = typename JoinTypeLists<Lists...>::Type;

/// Answers exactly the types of its list, each with its default formatter.
template <class List>
class TypeListResolver;

template <class... Ts>
class TypeListResolver<TypeList<Ts...>> final : public IFormatterResolver {
public:
    static const TypeListResolver& Instance() {
        static const TypeListResolver instance;
        return instance;
    }

    [[nodiscard]] const void* Find(const TypeEntry& type) const override {
        // Asked once per type by a composite resolver, so a plain scan serves.
        static const std::array<std::pair<std::size_t, const void*>, sizeof...(Ts)> known{
            {{TypeOf<Ts>().Id, static_cast<const void*>(&DefaultFormatter<Ts>())}...}};
        for (const auto& [id, formatter] : known)
            if (id == type.Id) return formatter;
        return nullptr;
    }
};

} // namespace mox::serialization
