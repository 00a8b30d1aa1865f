/*
 * Builds the exception's message once, in the constructor, and keeps code and detail apart for
 * callers.
 */
#include "online/remote/RemoteCallError.h"

namespace Game::Services::Connection {

namespace {
std::string Describe(StatusCode code, const std::string& detail) {
    const auto name = mox::core::EnumName(code);
    std::string text = "remote call failed with status " + std::to_string(static_cast<std::int32_t>(code));
    // NotFound with detail "x" gives "remote call failed with status 5 (NotFound): x".
    if (name) text += " (" + std::string(*name) + ")";
    if (!detail.empty()) text += ": " + detail;
    return text;
}
} // namespace

RemoteCallError::RemoteCallError(StatusCode code, const std::string& detail)
    : std::runtime_error(Describe(code, detail)), _code(code), _detail(detail) {}

} // namespace Game::Services::Connection
