#pragma once
/// JSON for any record that lists its fields: objects keyed by the field names, enumerations as
/// their numbers. Reading leaves a field that is absent (or null) at its default, which for every
/// battle record is zero, and ignores keys it does not know. Writing gives each double in its
/// shortest form that reads back to the same bits; JSON has no infinity or NaN, so those are null.
#include "core/Fields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace mox::trace {

/// Objects keep their keys in field order, so an answer reads like the record's declaration.
using Json = nlohmann::ordered_json;

/// Input that does not have the shape of the record it should describe. The text names the place,
/// e.g. "Left.Units[2].MaxHealth: expected a number".
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <class T>
inline constexpr bool IsVector = false;
template <class T>
inline constexpr bool IsVector<std::vector<T>> = true;
template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool IsSharedPtr = false;
template <class T>
inline constexpr bool IsSharedPtr<std::shared_ptr<T>> = true;

[[noreturn]] inline void Fail(const std::string& path, const char* what) {
    throw JsonShapeError((path.empty() ? std::string("scenario") : path) + ": " + what);
}

/// A whole number that fits Int; a double counts when it is whole.
template <class Int>
Int ReadInteger(const Json& json, const std::string& path) {
    using Limits = std::numeric_limits<Int>;
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        const auto value = json.get<std::int64_t>();
        if (value >= static_cast<std::int64_t>(Limits::min()) &&
            value <= static_cast<std::int64_t>(Limits::max()))
            return static_cast<Int>(value);
    } else if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(Limits::max())) return static_cast<Int>(value);
    } else if (json.is_number_float()) {
        const auto value = json.get<double>();
        if (std::trunc(value) == value && value >= static_cast<double>(Limits::min()) &&
            value <= static_cast<double>(Limits::max()))
            return static_cast<Int>(value);
    } else {
        Fail(path, "expected a whole number");
    }
    Fail(path, "number out of range");
}
} // namespace detail

template <class T>
void FromJson(const Json& json, T& out, const std::string& path = {}) {
    if (json.is_null()) return; // as if left out
    if constexpr (mox::core::Record<T>) {
        if (!json.is_object()) detail::Fail(path, "expected an object");
        mox::core::ForEachField(out, [&](std::string_view name, auto& member) {
            const auto found = json.find(name);
            if (found != json.end())
                FromJson(*found, member, path.empty() ? std::string(name) : path + "." + std::string(name));
        });
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(json, path));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) detail::Fail(path, "expected true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = detail::ReadInteger<T>(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) detail::Fail(path, "expected a number");
        out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) detail::Fail(path, "expected a string");
        out = json.get<std::string>();
    } else if constexpr (detail::IsOptional<T>) {
        typename T::value_type value{};
        FromJson(json, value, path);
        out = std::move(value);
    } else if constexpr (detail::IsSharedPtr<T>) {
        auto value = std::make_shared<typename T::element_type>();
        FromJson(json, *value, path);
        out = std::move(value);
    } else if constexpr (detail::IsVector<T>) {
        if (!json.is_array()) detail::Fail(path, "expected an array");
        out.clear();
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            FromJson(json[i], out[i], path + "[" + std::to_string(i) + "]");
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
Json ToJson(const T& value) {
    if constexpr (mox::core::Record<T>) {
        auto object = Json::object();
        mox::core::ForEachField(value, [&](std::string_view name, const auto& member) {
            object[std::string(name)] = ToJson(member);
        });
        return object;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return nullptr;
        return value;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (detail::IsOptional<T> || detail::IsSharedPtr<T>) {
        if (!value) return nullptr;
        return ToJson(*value);
    } else if constexpr (detail::IsVector<T>) {
        auto array = Json::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

} // namespace mox::trace
