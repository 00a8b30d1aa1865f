#pragma once
/// Records and enumerations describe themselves once, here, and every format derives from that:
/// the MessagePack formatters, the YAML reader, the schema text and the JSON writer.
///
/// A record lists its fields in declaration order, which is also their order on the wire:
///
///     struct LocationId {
///         std::int32_t Chapter = 0;
///         std::int32_t Level = 0;
///         static constexpr auto Fields() {
///             return std::tuple{Field("Chapter", &LocationId::Chapter), Field("Level", &LocationId::Level)};
///         }
///     };
///
/// An enumeration names its members by specialising EnumMembers:
///
///     template <> inline constexpr auto mox::core::EnumMembers<Team> =
///         std::array{EnumMember{Team::None, "None"}, EnumMember{Team::Left, "Left"}, ...};
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace mox::core {

/// One field of a record: its name and where it lives.
template <class Owner, class T>
struct FieldRef {
    using OwnerType = Owner;
    using ValueType = T;
    std::string_view Name;
    T Owner::*Member;
};

template <class Owner, class T>
constexpr FieldRef<Owner, T> Field(std::string_view name, T Owner::*member) {
    return {name, member};
}

/// A type that lists its fields with a static Fields() function.
template <class T>
concept Record = requires { T::Fields(); };

template <Record T>
inline constexpr std::size_t FieldCount = std::tuple_size_v<decltype(T::Fields())>;

/// Calls f(name, member) for every field in declaration order; const-ness follows the record.
template <class T, class F>
    requires Record<std::remove_const_t<T>>
constexpr void ForEachField(T& record, F&& f) {
    std::apply([&](const auto&... field) { (f(field.Name, record.*(field.Member)), ...); },
               std::remove_const_t<T>::Fields());
}

/// Calls f(index, name, member) for every field; the index is a std::integral_constant.
template <class T, class F>
    requires Record<std::remove_const_t<T>>
constexpr void ForEachFieldIndexed(T& record, F&& f) {
    constexpr auto fields = std::remove_const_t<T>::Fields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}, std::get<I>(fields).Name,
           record.*(std::get<I>(fields).Member)),
         ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(fields)>>{});
}

/// Field-wise equality, for records that want it: `bool operator==(const X&) const = default` is
/// usually simpler; this serves records holding types without ==.
template <Record T>
constexpr bool FieldsEqual(const T& a, const T& b) {
    bool same = true;
    ForEachFieldIndexed(a, [&](auto index, std::string_view, const auto& value) {
        if (same) same = value == (b.*(std::get<decltype(index)::value>(T::Fields()).Member));
    });
    return same;
}

/// A named member of an enumeration.
template <class E>
struct EnumMember {
    E Value;
    std::string_view Name;
};
template <class E>
EnumMember(E, std::string_view) -> EnumMember<E>;

/// Specialise for every enumeration whose members are listed or named: ascending by value.
template <class E>
inline constexpr std::array<EnumMember<E>, 0> EnumMembers{};

template <class E>
concept NamedEnum = std::is_enum_v<E> && (EnumMembers<E>.size() > 0);

/// The member's name, or nullopt for a value that names no member.
template <class E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& member : EnumMembers<E>)
        if (member.Value == value) return member.Name;
    return std::nullopt;
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& member : EnumMembers<E>)
        if (member.Name == name) return member.Value;
    return std::nullopt;
}

template <class E>
constexpr bool IsDefined(E value) {
    return EnumName(value).has_value();
}

} // namespace mox::core
