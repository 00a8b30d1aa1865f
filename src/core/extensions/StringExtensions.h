#pragma once
/// Null-safe text tests, trimming and cutting. An absent text is a std::optional<std::string>
/// without a value; lengths count UTF-16 units, as record texts do.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mox::core::extensions {

using OptionalText = std::optional<std::string>;

inline bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
inline bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
template <std::same_as<OptionalText> Text>
bool IsNullOrEmpty(const Text& text) {
    return !text || text->empty();
}

/// White space as Unicode defines it (spaces, tabs, line breaks, no-break and ideographic spaces).
bool IsNullOrWhiteSpace(std::string_view text);
template <std::same_as<OptionalText> Text>
bool IsNullOrWhiteSpace(const Text& text) {
    return !text || IsNullOrWhiteSpace(std::string_view{*text});
}

/// Without white space at either end; a text that is then empty becomes absent.
OptionalText TrimOrNullify(std::string_view text);
template <std::same_as<OptionalText> Text>
OptionalText TrimOrNullify(const Text& text) {
    return text ? TrimOrNullify(std::string_view{*text}) : std::nullopt;
}

/// The first maxLength UTF-16 units, never cutting a character in two: a character that would be
/// split is left out. Throws std::invalid_argument for a negative maxLength.
std::string TruncateLongString(std::string_view text, std::int32_t maxLength);
template <std::same_as<OptionalText> Text>
OptionalText TruncateLongString(const Text& text, std::int32_t maxLength) {
    return text ? OptionalText{TruncateLongString(std::string_view{*text}, maxLength)} : std::nullopt;
}

} // namespace mox::core::extensions
