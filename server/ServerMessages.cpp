/*
 * Translates between MessagePack bodies and plain values. The request readers share SeekElement to
 * reach one element by position; the reply builders write an array header and then exactly that
 * many elements. Position is the only thing that identifies an element, so changing an order or a
 * count changes the format for the client.
 */
#include "server/ServerMessages.h"

#include "serialization/MessagePackReader.h"
#include "serialization/MessagePackWriter.h"

namespace mox::server {

using serialization::MessagePackReader;
using serialization::MessagePackWriter;

namespace {

// Positions the reader on element `index`; false when the request is nil or has no such element.
bool SeekElement(MessagePackReader& reader, std::uint32_t index) {
    if (reader.TryReadNil()) return false;
    const auto depth = reader.Nest();
    const auto count = reader.ReadArrayHeader();
    // Indexes start at 0: a request of two elements has no element 2.
    if (index >= count) return false;
    for (std::uint32_t i = 0; i < index; ++i)
        reader.Skip();
    return true;
}

} // namespace

std::optional<std::string> RequestText(std::span<const std::uint8_t> body, std::uint32_t index) {
    MessagePackReader reader(body);
    // The order matters: the nil test looks at the wanted element only after SeekElement has
    // reached it.
    if (!SeekElement(reader, index) || reader.TryReadNil()) return std::nullopt;
    return std::string(reader.ReadString());
}

std::optional<std::vector<std::uint8_t>> RequestBytes(std::span<const std::uint8_t> body,
                                                      std::uint32_t index) {
    MessagePackReader reader(body);
    if (!SeekElement(reader, index) || reader.TryReadNil()) return std::nullopt;
    const auto bytes = reader.ReadBinary();
    // Returns a copy, so the result does not depend on the lifetime of the request body.
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> StatusReply(std::int64_t unixSeconds, const std::string& build,
                                      std::int32_t dataVersion) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    // Must equal the number of writes below; otherwise a reader would run short or leave bytes
    // over.
    writer.WriteArrayHeader(3);
    writer.WriteTimestamp(unixSeconds, 0);
    writer.WriteString(build);
    writer.WriteInt(dataVersion);
    return out;
}

// Carries the same three values as ProfileReply, but with the player id last instead of first.
std::vector<std::uint8_t> AuthorizeReply(const std::string& token, std::int64_t expires,
                                         const std::string& playerId) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    writer.WriteArrayHeader(3);
    writer.WriteString(token);
    writer.WriteTimestamp(expires, 0);
    writer.WriteString(playerId);
    return out;
}

std::vector<std::uint8_t> ProfileReply(const std::string& playerId, const std::string& token,
                                       std::int64_t expires) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    writer.WriteArrayHeader(3);
    writer.WriteString(playerId);
    writer.WriteString(token);
    writer.WriteTimestamp(expires, 0);
    return out;
}

std::vector<std::uint8_t> SaveReply(std::span<const std::uint8_t> contents) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    writer.WriteArrayHeader(1);
    writer.WriteBin(contents);
    return out;
}

// 0x90 is the MessagePack array header for zero elements, a complete message in one byte.
std::vector<std::uint8_t> EmptyReply() { return {0x90}; }

std::vector<std::uint8_t> DynamicConfigReply(std::int32_t status) {
    std::vector<std::uint8_t> out;
    MessagePackWriter writer(out);
    writer.WriteArrayHeader(3);
    writer.WriteInt(status);
    // The two nils hold the places of Identifier and Contents, so the array keeps its length of
    // three.
    writer.WriteNil();
    writer.WriteNil();
    return out;
}

} // namespace mox::server
