#pragma once
/// How a type finds its byte layout: a formatter writes and reads one type, a resolver answers the
/// formatter of a type or none, and the options name the resolver (usually a chain of them) that a
/// whole write or read uses, down to the innermost field.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mox::serialization {

class MessagePackWriter;
class MessagePackReader;
struct SerializerOptions;

/// Writes and reads values of T. Formatters hold no state; one instance serves every caller.
template <class T>
class IFormatter {
public:
    virtual ~IFormatter() = default;
    virtual void Serialize(MessagePackWriter& writer, const T& value,
                           const SerializerOptions& options) const = 0;
    /// Reads into `value`, which the caller has just default-constructed: fields the bytes do not
    /// hold keep their defaults.
    virtual void Deserialize(MessagePackReader& reader, T& value, const SerializerOptions& options) const = 0;
};

/// A type as resolvers see it: a dense number given on first use, a name for messages, and the
/// standard formatter where the type has one (scalars, vectors, optionals, shared pointers).
struct TypeEntry {
    std::size_t Id = 0;
    std::string_view Name;
    const void* (*Standard)() = nullptr;
};

/// The compiler's name of T, for error messages.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr auto start = pretty.find("T = ") + 4;
    return pretty.substr(start, pretty.rfind(']') - start);
}

template <class T>
const TypeEntry& TypeOf();

/// Answers the formatter of a type, or null for a type it does not know, so that a chain can ask
/// the next resolver. The answer for one type never changes.
class IFormatterResolver {
public:
    virtual ~IFormatterResolver() = default;
    /// A `const IFormatter<T>*` for the type T of `type`, as void, or null.
    [[nodiscard]] virtual const void* Find(const TypeEntry& type) const = 0;

    template <class T>
    [[nodiscard]] const IFormatter<T>* GetFormatter() const {
        return static_cast<const IFormatter<T>*>(Find(TypeOf<T>()));
    }
};

/// Whether a top-level value is framed with LZ4 (see Lz4Block.h).
enum class Compression {
    None,
    Lz4Block
};

const IFormatterResolver& StandardResolverInstance();

struct SerializerOptions {
    const IFormatterResolver* Resolver = &StandardResolverInstance();
    Compression BlockCompression = Compression::None;
    /// Containers and records nested deeper than this fail to read.
    std::uint32_t MaxDepth = 64;
    /// The most bytes one LZ4-framed value may decompress to.
    std::size_t MaxUncompressedSize = std::size_t{32} << 20;
    /// The most elements one array may hold. An empty record takes one byte on the wire and a few
    /// hundred in memory, so without this a small, well-compressed block could ask for gigabytes.
    std::uint32_t MaxArrayLength = std::uint32_t{1} << 18;

    /// The resolver's formatter of T; a SerializationError of kind NoFormatter when it has none.
    template <class T>
    const IFormatter<T>& Formatter() const;
};

} // namespace mox::serialization
