#pragma once
/// A text key whose hash is computed once, for tables keyed by fixed texts (the alert history).
/// The empty key stands for a null or empty text. Hashes are for this run only: never store them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class StringHash {
public:
    /// The empty key.
    StringHash() = default;
    /// An empty text gives the empty key.
    StringHash(std::string value) // NOLINT: a text converts to its key
        : _value(value.empty() ? std::nullopt : std::optional<std::string>(std::move(value))),
          _hashcode(_value ? static_cast<std::int32_t>(std::hash<std::string>{}(*_value)) : 0) {}
    /// A null or empty text gives the empty key.
    StringHash(const char* value) : StringHash(value ? std::string(value) : std::string()) {} // NOLINT
    StringHash(std::string_view value) : StringHash(std::string(value)) {}                    // NOLINT

    static StringHash Empty() { return StringHash(); }

    [[nodiscard]] std::int32_t Hashcode() const { return _hashcode; }
    /// Null for the empty key.
    [[nodiscard]] const std::optional<std::string>& Value() const { return _value; }
    [[nodiscard]] bool NoValue() const { return !_value; }
    [[nodiscard]] std::int32_t GetHashCode() const { return _hashcode; }
    [[nodiscard]] const std::optional<std::string>& ToString() const { return _value; }

    /// Equal hashes and equal texts (two empty keys are equal).
    friend bool operator==(const StringHash& a, const StringHash& b) {
        return a._hashcode == b._hashcode && a._value == b._value;
    }

private:
    std::optional<std::string> _value;
    std::int32_t _hashcode = 0;
};

template <>
struct std::hash<StringHash> {
    std::size_t operator()(const StringHash& key) const noexcept {
        return static_cast<std::size_t>(key.Hashcode());
    }
};
