#pragma once
/// Telemetry's JSON writer for plain records, derived from their field lists: members in
/// declaration order, texts as strings (an absent text as ""), numbers and flags as they are,
/// enumerations as their numbers, lists as arrays (an absent list as []), records as objects.
/// Moments are never written.
#include "core/DateTime.h"
#include "core/Fields.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Game::Services::Telemetry {

using Json = nlohmann::ordered_json;

template <class T>
Json ToJson(const T& value);

namespace detail {
template <class T>
inline constexpr bool IsVector = false;
template <class E>
inline constexpr bool IsVector<std::vector<E>> = true;
template <class T>
inline constexpr bool IsOptional = false;
template <class E>
inline constexpr bool IsOptional<std::optional<E>> = true;
template <class T>
inline constexpr bool IsShared = false;
template <class E>
inline constexpr bool IsShared<std::shared_ptr<E>> = true;
} // namespace detail

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, Json>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>)
        return value;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (detail::IsVector<T>) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    } else if constexpr (detail::IsOptional<T> || detail::IsShared<T>) {
        using Element = std::remove_cvref_t<decltype(*value)>;
        if (value) return ToJson(*value);
        return ToJson(Element{});
    } else {
        static_assert(mox::core::Record<T>,
                      "telemetry writes records with Fields(), texts, numbers and lists");
        Json object = Json::object();
        mox::core::ForEachField(value, [&](std::string_view name, const auto& field) {
            if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(field)>, mox::core::DateTime>)
                object[std::string(name)] = ToJson(field);
        });
        return object;
    }
}

} // namespace Game::Services::Telemetry
