#pragma once
/// The one error every reader and writer of the serialization layer raises. Bad bytes of any kind
/// end in this exception, never in a crash or in an allocation sized by what the bytes claim.
#include <stdexcept>
#include <string>

namespace mox::serialization {

enum class ErrorKind {
    /// The bytes end before the value does, or a declared length or count exceeds the bytes present.
    Truncated,
    /// A code that is not the kind the reader expects, or a malformed MessagePack value.
    BadFormat,
    /// An integer that does not fit its field.
    OutOfRange,
    /// Nested containers deeper than the options allow.
    TooDeep,
    /// An uncompressed size above the options' bound, or one the compressed bytes cannot hold.
    TooLarge,
    /// An LZ4 block that does not decode to exactly its declared length.
    BadCompression,
    /// A nil where a value record is expected.
    NullStruct,
    /// No resolver of the chain knows the type.
    NoFormatter,
};

class SerializationError : public std::runtime_error {
public:
    SerializationError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), _kind(kind) {}

    [[nodiscard]] ErrorKind Kind() const noexcept { return _kind; }

private:
    ErrorKind _kind;
};

} // namespace mox::serialization
