#pragma once
/// The flags set in an enumeration value, and guarded conversion of a number to an enumeration.
/// Both know an enumeration's members through its EnumMembers list (core/Fields.h).
#include "core/Fields.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

namespace mox::core::extensions {

/// Appends every listed member all of whose bits are set in value, ascending by value; a member
/// that is 0 always qualifies. True when any was appended.
template <NamedEnum E>
bool GetValues(E value, std::vector<E>& list) {
    using Underlying = std::underlying_type_t<E>;
    const auto bits = static_cast<Underlying>(value);
    const std::size_t before = list.size();
    for (const auto& member : EnumMembers<E>) {
        const auto memberBits = static_cast<Underlying>(member.Value);
        if ((bits & memberBits) == memberBits) list.push_back(member.Value);
    }
    std::sort(list.begin() + static_cast<std::ptrdiff_t>(before), list.end(),
              [](E a, E b) { return static_cast<Underlying>(a) < static_cast<Underlying>(b); });
    return list.size() > before;
}

/// The member with that number: into result and true, or result = E{} and false.
template <NamedEnum E>
bool TryIntoToEnum(std::underlying_type_t<E> number, E& result) {
    for (const auto& member : EnumMembers<E>) {
        if (static_cast<std::underlying_type_t<E>>(member.Value) == number) {
            result = member.Value;
            return true;
        }
    }
    result = E{};
    return false;
}

/// The member with that number, or E{}.
template <NamedEnum E>
E TryIntoToEnum(std::underlying_type_t<E> number) {
    E result{};
    TryIntoToEnum(number, result);
    return result;
}

} // namespace mox::core::extensions
