#pragma once
/// Keys of the configuration tables: one or more record members, compared member by member.
/// Integers compare numerically, enumerations by their integer value, texts by ordinal UTF-16 code
/// units (case-sensitive, a prefix first), CommerceTarget by its own order. A key's text, used in
/// error messages, is "(Troop, 99)" for a composite key and the plain value otherwise.
#include "core/Fields.h"
#include "values/Commerce.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Game::Config {

/// Compares two UTF-8 texts in the order of their UTF-16 code units: negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);

/// What a lookup takes for a key member: texts as views, everything else as itself.
template <class T>
using KeyArg = std::conditional_t<std::same_as<T, std::string>, std::string_view, T>;

template <class T>
int CompareKeyPart(const T& a, const T& b) {
    if constexpr (std::same_as<T, std::string_view>) {
        return CompareOrdinal(a, b);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        return static_cast<U>(a) < static_cast<U>(b) ? -1 : static_cast<U>(b) < static_cast<U>(a) ? 1 : 0;
    } else {
        return a < b ? -1 : b < a ? 1 : 0;
    }
}

template <class... T>
int CompareKeyPart(const std::tuple<T...>& a, const std::tuple<T...>& b) {
    int result = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((result == 0 ? (result = CompareKeyPart(std::get<I>(a), std::get<I>(b))) : 0), ...);
    }(std::index_sequence_for<T...>{});
    return result;
}

template <class T>
void AppendKeyText(std::string& out, const T& value) {
    if constexpr (std::same_as<T, std::string_view>) {
        out += value;
    } else if constexpr (std::is_enum_v<T>) {
        if (const auto name = mox::core::EnumName(value))
            out += *name;
        else
            out += std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, Game::Commerce::CommerceTarget>) {
        out += "Game.Commerce.CommerceTarget"; // it has no text of its own, only its type's name
    } else {
        out += std::to_string(value);
    }
}

template <class... T>
void AppendKeyText(std::string& out, const std::tuple<T...>& value) {
    out += '(';
    std::apply(
        [&](const auto&... part) {
            bool first = true;
            ((out += first ? "" : ", ", first = false, AppendKeyText(out, part)), ...);
        },
        value);
    out += ')';
}

template <auto Member>
struct MemberInfo;
template <class O, class T, T O::*Member>
struct MemberInfo<Member> {
    using Owner = O;
    using Type = T;
};

/// The name under which the record's field list gives a member.
template <auto Member>
consteval std::string_view FieldNameOf() {
    std::string_view name;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    if constexpr (std::same_as<decltype(field.Member), decltype(Member)>)
                        if (field.Member == Member) name = field.Name;
                }(),
                ...);
        },
        MemberInfo<Member>::Owner::Fields());
    return name;
}

/// A key over the members of one record.
template <auto First, auto... Rest>
struct Key {
    using Row = typename MemberInfo<First>::Owner;
    static constexpr std::size_t Size = 1 + sizeof...(Rest);
    /// What lookups take: the member's own type for one member, else a tuple in member order.
    using Type = std::conditional_t<
        Size == 1, KeyArg<typename MemberInfo<First>::Type>,
        std::tuple<KeyArg<typename MemberInfo<First>::Type>, KeyArg<typename MemberInfo<Rest>::Type>...>>;
    static constexpr std::array<std::string_view, Size> Columns{FieldNameOf<First>(), FieldNameOf<Rest>()...};

    /// The row's key; texts are views into the row, so nothing is allocated.
    static Type Of(const Row& row) {
        if constexpr (Size == 1)
            return row.*First;
        else
            return Type{row.*First, row.*Rest...};
    }
    /// The row's key against `key`: negative when the row's is smaller.
    static int Compare(const Row& row, const Type& key) { return CompareKeyPart(Of(row), key); }
    static int Compare(const Row& a, const Row& b) { return CompareKeyPart(Of(a), Of(b)); }

    static std::string Text(const Type& key) {
        std::string out;
        AppendKeyText(out, key);
        return out;
    }
    /// "Id", or "(Type, Id)" for a composite key.
    static std::string Name() {
        if constexpr (Size == 1) {
            return std::string(Columns[0]);
        } else {
            std::string out = "(";
            for (std::size_t i = 0; i < Size; ++i)
                (out += i ? ", " : "") += Columns[i];
            return out + ")";
        }
    }
};

/// Marks a table without a secondary index.
struct NoKey {};

} // namespace Game::Config
