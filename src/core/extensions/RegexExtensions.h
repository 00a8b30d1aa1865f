#pragma once
/// A regular-expression search that answers whether it found something.
/// std::regex recurses per character: keep it to short, trusted inputs.
#include <optional>
#include <regex>
#include <string>

namespace mox::core::extensions {

/// The first match in the input, or nothing.
inline std::optional<std::smatch> TryMatch(const std::regex& regex, const std::string& input) {
    std::smatch match;
    if (!std::regex_search(input, match, regex)) return std::nullopt;
    return match;
}
/// A match points into its input, which must outlive it.
std::optional<std::smatch> TryMatch(const std::regex& regex, std::string&& input) = delete;

} // namespace mox::core::extensions
