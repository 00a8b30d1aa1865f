/*
 * Makes random tokens and ids and hashes text, all through OpenSSL. Each function turns raw bytes
 * into printable text and throws std::runtime_error when OpenSSL fails, so weak or empty output is
 * never returned.
 */
#include "server/ServerCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace mox::server {

namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the random generator failed");
    return bytes;
}

constexpr char HexDigits[] = "0123456789abcdef";

} // namespace

std::string RandomToken(std::size_t bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const auto random = RandomBytes(bytes);
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    // Emits a character for every 6 bits gathered. Old bits stay in `buffer`, but the mask hides
    // them. The default 32 bytes are 256 bits: 42 full characters and 4 bits over.
    for (const unsigned char byte : random) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(Alphabet[(buffer >> bits) & 0x3f]);
        }
    }
    // Pads the leftover bits with zeros on the right, giving the 43rd character. A single byte
    // 0xff becomes "_w".
    if (bits > 0) text.push_back(Alphabet[(buffer << (6 - bits)) & 0x3f]);
    return text;
}

std::string RandomPlayerId() {
    const auto random = RandomBytes(16);
    std::string id;
    for (std::size_t i = 0; i < random.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 produce the grouping. All 128 bits stay random.
        if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
        id.push_back(HexDigits[random[i] >> 4]);
        id.push_back(HexDigits[random[i] & 0x0f]);
    }
    return id;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(HexDigits[digest[i] >> 4]);
        hex.push_back(HexDigits[digest[i] & 0x0f]);
    }
    return hex;
}

} // namespace mox::server
