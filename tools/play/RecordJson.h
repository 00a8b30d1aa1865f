#pragma once
/// The player record as the driver's `record` answers it: objects by the records' field lists,
/// enumerations as their numbers, moments as their 100-nanosecond ticks, decimals as their text,
/// absent members and lists as null.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/Fields.h"
#include "online/telemetry/TelemetryJson.h"

namespace Game::Play {

template <class T>
nlohmann::ordered_json RecordToJson(const T& value);

template <class T>
nlohmann::ordered_json RecordToJson(const T& value) {
    using Object = nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_arithmetic_v<T>)
        return value;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (std::is_same_v<T, mox::core::DateTime>)
        return value.Ticks();
    else if constexpr (std::is_same_v<T, mox::core::Decimal>)
        return value.ToString();
    else if constexpr (Game::Services::Telemetry::detail::IsVector<T>) {
        Object array = Object::array();
        for (const auto& element : value)
            array.push_back(RecordToJson(element));
        return array;
    } else if constexpr (Game::Services::Telemetry::detail::IsOptional<T> ||
                         Game::Services::Telemetry::detail::IsShared<T>) {
        return value ? RecordToJson(*value) : Object(nullptr);
    } else {
        static_assert(mox::core::Record<T>, "the record's members are records, texts, numbers and lists");
        Object object = Object::object();
        mox::core::ForEachField(value, [&](std::string_view name, const auto& field) {
            object[std::string(name)] = RecordToJson(field);
        });
        return object;
    }
}

} // namespace Game::Play
