#pragma once
/// Secrets of the stand-in server: tokens and ids from the system's CSPRNG, and the SHA-256 under
/// which tokens and device ids are stored (the database never holds either in the clear).
#include <string>
#include <string_view>

namespace mox::server {

/// `bytes` random bytes as unpadded base64url.
std::string RandomToken(std::size_t bytes = 32);
/// A random player id: 32 lowercase hex digits in the 8-4-4-4-12 grouping.
std::string RandomPlayerId();
/// Lowercase hex of SHA-256(text).
std::string Sha256Hex(std::string_view text);

} // namespace mox::server
