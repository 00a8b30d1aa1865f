#pragma once
/// The byte layout of the remote-call records (Messages.h), and the resolver that serves them.
///
/// Writing: an array header with exactly the record's field count, then each field (see the forms
/// in Messages.h); an absent record is nil, a record without fields an empty array (90).
/// Reading: nil gives an absent record. Otherwise the array's elements are read in order; elements
/// beyond the record's fields are skipped whole, fields beyond the array keep their defaults
/// (absent text or bytes, 0, the zero moment). A record without fields skips whatever value it is
/// given. A value of the wrong kind in a known position raises SerializationError.
#include "online/remote/Messages.h"
#include "serialization/Formatter.h"
#include "serialization/MessagePackReader.h"
#include "serialization/MessagePackWriter.h"
#include "serialization/Resolvers.h"

#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace Game::Services::Connection {

namespace Wire {
using namespace Shared::Communication;
void Write(mox::serialization::MessagePackWriter& writer, const Text& value);
void Write(mox::serialization::MessagePackWriter& writer, const Bytes& value);
void Write(mox::serialization::MessagePackWriter& writer, const Moment& value);
void Write(mox::serialization::MessagePackWriter& writer, std::int32_t value);
void Read(mox::serialization::MessagePackReader& reader, Text& value);
void Read(mox::serialization::MessagePackReader& reader, Bytes& value);
void Read(mox::serialization::MessagePackReader& reader, Moment& value);
void Read(mox::serialization::MessagePackReader& reader, std::int32_t& value);

template <class E>
    requires std::is_enum_v<E>
void Write(mox::serialization::MessagePackWriter& writer, E value) {
    Write(writer, static_cast<std::int32_t>(value));
}
template <class E>
    requires std::is_enum_v<E>
void Read(mox::serialization::MessagePackReader& reader, E& value) {
    std::int32_t number = 0;
    Read(reader, number);
    value = static_cast<E>(number);
}
} // namespace Wire

template <mox::core::Record T>
class RemoteRecordFormatter final : public mox::serialization::IFormatter<T> {
public:
    static constexpr std::uint32_t ElementCount = mox::core::FieldCount<T>;

    void Serialize(mox::serialization::MessagePackWriter& writer, const T& value,
                   const mox::serialization::SerializerOptions&) const override {
        writer.WriteArrayHeader(ElementCount);
        mox::core::ForEachField(value,
                                [&](std::string_view, const auto& field) { Wire::Write(writer, field); });
    }

    void Deserialize(mox::serialization::MessagePackReader& reader, T& value,
                     const mox::serialization::SerializerOptions&) const override {
        if constexpr (ElementCount == 0) {
            reader.Skip();
        } else {
            const auto depth = reader.Nest();
            const std::uint32_t count = reader.ReadArrayHeader();
            mox::core::ForEachFieldIndexed(value, [&](auto index, std::string_view, auto& field) {
                if (index < count) Wire::Read(reader, field);
            });
            for (std::uint32_t i = ElementCount; i < count; ++i)
                reader.Skip();
        }
    }
};

/// Every record of Messages.h, requests and responses.
using RemoteMessageTypes =
    mox::serialization::TypeList<Shared::Communication::Status::Models::GetServerStatusResponse,
                                 Shared::Communication::Identity::Models::AuthorizeRequest,
                                 Shared::Communication::Identity::Models::AuthorizeResponse,
                                 Shared::Communication::Identity::Models::CreateProfileRequest,
                                 Shared::Communication::Identity::Models::CreateProfileResponse,
                                 Shared::Communication::DataStorage::Models::GetPlayerSaveResponse,
                                 Shared::Communication::DataStorage::Models::SetPlayerSaveRequest,
                                 Shared::Communication::DataStorage::Models::SetPlayerSaveResponse,
                                 Shared::Communication::Development::Models::DeletePlayerRequest,
                                 Shared::Communication::Development::Models::DeletePlayerResponse,
                                 Shared::Communication::Config::Models::GetDynamicConfigRequest,
                                 Shared::Communication::Config::Models::GetDynamicConfigResponse>;

/// The remote-call link of the serializer's resolver chain: it answers exactly the records above,
/// each with its RemoteRecordFormatter. The game's start-up puts it in the chain; RemoteCallOptions
/// is a ready chain of it and the standard resolver for code that runs without the start-up.
class RemoteCallResolver final : public mox::serialization::IFormatterResolver {
public:
    static const RemoteCallResolver& Instance();
    [[nodiscard]] const void* Find(const mox::serialization::TypeEntry& type) const override;
};

const mox::serialization::SerializerOptions& RemoteCallOptions();

/// One message body: the record's encoding, or nil (C0) for an absent record.
template <class T>
std::vector<std::uint8_t>
EncodeMessage(const std::optional<T>& record,
              const mox::serialization::SerializerOptions& options = RemoteCallOptions()) {
    std::vector<std::uint8_t> out;
    mox::serialization::MessagePackWriter writer(out);
    if (!record)
        writer.WriteNil();
    else
        options.Formatter<T>().Serialize(writer, *record, options);
    return out;
}

/// Reads one message body; bytes after the first value are ignored.
template <class T>
std::optional<T> DecodeMessage(std::span<const std::uint8_t> bytes,
                               const mox::serialization::SerializerOptions& options = RemoteCallOptions()) {
    mox::serialization::MessagePackReader reader(bytes, options.MaxDepth);
    if (reader.TryReadNil()) return std::nullopt;
    std::optional<T> record{std::in_place};
    options.Formatter<T>().Deserialize(reader, *record, options);
    return record;
}

} // namespace Game::Services::Connection
