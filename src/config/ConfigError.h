#pragma once
/// The error of the configuration layer: a missing key, an index outside a range, a damaged image
/// header or block placement, a misused builder. Bad MessagePack or LZ4 bytes inside a block raise
/// mox::serialization::SerializationError instead, with the table's name in front of the message.
#include <stdexcept>
#include <string>

namespace Game::Config {

enum class ConfigErrorKind {
    KeyNotFound,
    OutOfRange,
    InvalidOperation,
    DuplicateKey,
    NotSupported,
};

class ConfigError : public std::runtime_error {
public:
    ConfigError(ConfigErrorKind kind, const std::string& message)
        : std::runtime_error(message), _kind(kind) {}
    [[nodiscard]] ConfigErrorKind Kind() const noexcept { return _kind; }

private:
    ConfigErrorKind _kind;
};

} // namespace Game::Config
