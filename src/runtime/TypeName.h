#pragma once

#include <string_view>

namespace Runtime {

namespace detail {

template <class T>
constexpr std::string_view PrettyFunctionOf() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view ExtractTypeName(std::string_view pretty) {
    // clang writes "... PrettyFunctionOf() [T = Game::UpdateEnergyService]".
    constexpr std::string_view marker = "T = ";
    const auto start = pretty.find(marker);
    if (start == std::string_view::npos) return pretty;
    const auto begin = start + marker.size();
    const auto end = pretty.rfind(']');
    return pretty.substr(begin,
                         end == std::string_view::npos || end < begin ? std::string_view::npos : end - begin);
}

} // namespace detail

/// The readable, namespace-qualified name of a type as the compiler spells it, such as
/// "Game::UpdateEnergyService". For messages a person reads; not stable enough to store.
template <class T>
constexpr std::string_view TypeName() {
    return detail::ExtractTypeName(detail::PrettyFunctionOf<T>());
}

} // namespace Runtime
