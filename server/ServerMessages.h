#pragma once
/// The server's side of the call records: it reads requests and writes replies element by
/// element, each record a MessagePack array in its fixed element order. Written apart from the
/// game's client records on purpose: the tests that run the client against this server then check
/// the bytes from both ends.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mox::server {

/// Element `index` of a request array as text; absent for nil, a missing element or a nil request.
/// Raises SerializationError for anything else malformed.
std::optional<std::string> RequestText(std::span<const std::uint8_t> body, std::uint32_t index);
/// Element `index` as bytes (bin), with the same rules.
std::optional<std::vector<std::uint8_t>> RequestBytes(std::span<const std::uint8_t> body,
                                                      std::uint32_t index);

/// [Timestamp, Build, DataVersion]
std::vector<std::uint8_t> StatusReply(std::int64_t unixSeconds, const std::string& build,
                                      std::int32_t dataVersion);
/// [JwtToken, TokenExpires, PlayerId]
std::vector<std::uint8_t> AuthorizeReply(const std::string& token, std::int64_t expires,
                                         const std::string& playerId);
/// [PlayerId, JwtToken, TokenExpires]
std::vector<std::uint8_t> ProfileReply(const std::string& playerId, const std::string& token,
                                       std::int64_t expires);
/// [Contents]
std::vector<std::uint8_t> SaveReply(std::span<const std::uint8_t> contents);
/// []
std::vector<std::uint8_t> EmptyReply();
/// [Status, Identifier, Contents]
std::vector<std::uint8_t> DynamicConfigReply(std::int32_t status);

} // namespace mox::server
