#pragma once
/// The standard formatters, all derived from the types themselves: scalars, strings, vectors,
/// optionals, shared pointers, and records through the field list of core/Fields.h.
///
/// Layout rules (shared with every other implementation that reads our bytes):
/// - a record is an array of its fields in declaration order; readers skip elements beyond the
///   field count and leave fields without an element at their defaults;
/// - a nil where a record held by value is expected is an error ("typecode is null, struct not
///   supported"); an absent optional or shared pointer is written as nil and read back absent;
/// - integers take their shortest form, enumerations travel as their underlying integer, float
///   as float 32, double as float 64, strings as str (a nil reads as the empty string);
/// - a vector is an array of its elements; a nil reads as an empty vector.
#include "core/Fields.h"
#include "serialization/Formatter.h"
#include "serialization/MessagePackReader.h"
#include "serialization/MessagePackWriter.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace mox::serialization {

/// Types that records write and read directly, without asking a resolver.
template <class T>
concept Scalar =
    std::integral<T> || std::floating_point<T> || std::is_enum_v<T> || std::same_as<T, std::string>;

template <class T>
inline constexpr bool IsVector = false;
template <class E, class A>
inline constexpr bool IsVector<std::vector<E, A>> = true;
template <class T>
inline constexpr bool IsOptional = false;
template <class E>
inline constexpr bool IsOptional<std::optional<E>> = true;
template <class T>
inline constexpr bool IsSharedPtr = false;
template <class E>
inline constexpr bool IsSharedPtr<std::shared_ptr<E>> = true;

/// Types the standard resolver answers.
template <class T>
concept StandardType = Scalar<T> || IsVector<T> || IsOptional<T> || IsSharedPtr<T>;

template <Scalar T>
void WriteScalar(MessagePackWriter& writer, const T& value) {
    if constexpr (std::same_as<T, bool>)
        writer.WriteBool(value);
    else if constexpr (std::is_enum_v<T>)
        writer.WriteInt(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    else if constexpr (std::signed_integral<T>)
        writer.WriteInt(value);
    else if constexpr (std::unsigned_integral<T>)
        writer.WriteUInt(value);
    else if constexpr (std::same_as<T, float>)
        writer.WriteFloat32(value);
    else if constexpr (std::floating_point<T>)
        writer.WriteFloat64(static_cast<double>(value));
    else
        writer.WriteString(value);
}

template <Scalar T>
void ReadScalar(MessagePackReader& reader, T& value) {
    if constexpr (std::same_as<T, bool>)
        value = reader.ReadBool();
    else if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(reader.ReadInteger<std::underlying_type_t<T>>());
    else if constexpr (std::integral<T>)
        value = reader.ReadInteger<T>();
    else if constexpr (std::same_as<T, float>)
        value = reader.ReadFloat32();
    else if constexpr (std::floating_point<T>)
        value = static_cast<T>(reader.ReadFloat64());
    else if (reader.TryReadNil())
        value.clear();
    else
        value.assign(reader.ReadString());
}

/// Writes a value of any type: scalars directly, everything else through the options' resolver.
template <class T>
void WriteValue(MessagePackWriter& writer, const T& value, const SerializerOptions& options) {
    if constexpr (Scalar<T>)
        WriteScalar(writer, value);
    else
        options.Formatter<T>().Serialize(writer, value, options);
}

template <class T>
void ReadValue(MessagePackReader& reader, T& value, const SerializerOptions& options) {
    if constexpr (Scalar<T>)
        ReadScalar(reader, value);
    else
        options.Formatter<T>().Deserialize(reader, value, options);
}

template <Scalar T>
class ScalarFormatter final : public IFormatter<T> {
public:
    void Serialize(MessagePackWriter& writer, const T& value, const SerializerOptions&) const override {
        WriteScalar(writer, value);
    }
    void Deserialize(MessagePackReader& reader, T& value, const SerializerOptions&) const override {
        ReadScalar(reader, value);
    }
};

template <mox::core::Record T>
class RecordFormatter final : public IFormatter<T> {
public:
    static constexpr std::uint32_t ElementCount = mox::core::FieldCount<T>;

    void Serialize(MessagePackWriter& writer, const T& value,
                   const SerializerOptions& options) const override {
        writer.WriteArrayHeader(ElementCount);
        mox::core::ForEachField(
            value, [&](std::string_view, const auto& field) { WriteValue(writer, field, options); });
    }

    void Deserialize(MessagePackReader& reader, T& value, const SerializerOptions& options) const override {
        if (reader.IsNil())
            throw SerializationError(ErrorKind::NullStruct, "typecode is null, struct not supported");
        const auto depth = reader.Nest();
        const std::uint32_t count = reader.ReadArrayHeader();
        mox::core::ForEachFieldIndexed(value, [&](auto index, std::string_view, auto& field) {
            if (index < count) ReadValue(reader, field, options);
        });
        for (std::uint32_t i = ElementCount; i < count; ++i)
            reader.Skip();
    }
};

template <class V>
class ArrayFormatter final : public IFormatter<V> {
public:
    using Element = typename V::value_type;

    void Serialize(MessagePackWriter& writer, const V& value,
                   const SerializerOptions& options) const override {
        writer.WriteArrayHeader(static_cast<std::uint32_t>(value.size()));
        if constexpr (Scalar<Element>) {
            for (const auto& element : value)
                WriteScalar(writer, element);
        } else {
            const auto& formatter = options.Formatter<Element>();
            for (const auto& element : value)
                formatter.Serialize(writer, element, options);
        }
    }

    void Deserialize(MessagePackReader& reader, V& value, const SerializerOptions& options) const override {
        value.clear();
        if (reader.TryReadNil()) return;
        const auto depth = reader.Nest();
        // The count is already bounded by the bytes left, one byte per element at least.
        const std::uint32_t count = reader.ReadArrayHeader();
        if (count > options.MaxArrayLength)
            throw SerializationError(ErrorKind::TooLarge, "array of " + std::to_string(count) +
                                                              " elements is longer than " +
                                                              std::to_string(options.MaxArrayLength));
        value.reserve(count);
        if constexpr (Scalar<Element>) {
            for (std::uint32_t i = 0; i < count; ++i)
                ReadScalar(reader, value.emplace_back());
        } else {
            const auto& formatter = options.Formatter<Element>();
            for (std::uint32_t i = 0; i < count; ++i)
                formatter.Deserialize(reader, value.emplace_back(), options);
        }
    }
};

template <class O>
class OptionalFormatter final : public IFormatter<O> {
public:
    void Serialize(MessagePackWriter& writer, const O& value,
                   const SerializerOptions& options) const override {
        if (!value)
            writer.WriteNil();
        else
            WriteValue(writer, *value, options);
    }
    void Deserialize(MessagePackReader& reader, O& value, const SerializerOptions& options) const override {
        value.reset();
        if (reader.TryReadNil()) return;
        ReadValue(reader, value.emplace(), options);
    }
};

template <class P>
class SharedPtrFormatter final : public IFormatter<P> {
public:
    using Element = std::remove_const_t<typename P::element_type>;

    void Serialize(MessagePackWriter& writer, const P& value,
                   const SerializerOptions& options) const override {
        if (!value)
            writer.WriteNil();
        else
            WriteValue(writer, *value, options);
    }
    void Deserialize(MessagePackReader& reader, P& value, const SerializerOptions& options) const override {
        value.reset();
        if (reader.TryReadNil()) return;
        auto element = std::make_shared<Element>();
        ReadValue(reader, *element, options);
        value = std::move(element);
    }
};

/// The one formatter instance of T that every resolver hands out.
template <class T>
const IFormatter<T>& DefaultFormatter() {
    if constexpr (Scalar<T>) {
        static const ScalarFormatter<T> formatter;
        return formatter;
    } else if constexpr (IsVector<T>) {
        static const ArrayFormatter<T> formatter;
        return formatter;
    } else if constexpr (IsOptional<T>) {
        static const OptionalFormatter<T> formatter;
        return formatter;
    } else if constexpr (IsSharedPtr<T>) {
        static const SharedPtrFormatter<T> formatter;
        return formatter;
    } else {
        static_assert(mox::core::Record<T>, "a type needs Fields() or a formatter of its own");
        static const RecordFormatter<T> formatter;
        return formatter;
    }
}

std::size_t NextTypeId();

template <class T>
const TypeEntry& TypeOf() {
    static const TypeEntry entry{NextTypeId(), TypeName<T>(), [] {
                                     if constexpr (StandardType<T>)
                                         return +[]() -> const void* { return &DefaultFormatter<T>(); };
                                     else
                                         return static_cast<const void* (*)()>(nullptr);
                                 }()};
    return entry;
}

template <class T>
const IFormatter<T>& SerializerOptions::Formatter() const {
    if (const auto* formatter = Resolver->GetFormatter<T>()) return *formatter;
    throw SerializationError(ErrorKind::NoFormatter, "no formatter for " + std::string(TypeOf<T>().Name));
}

} // namespace mox::serialization
