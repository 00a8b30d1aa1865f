#pragma once
/// A server address as the game is given it (--server, --web): "https://host[:port][/path]", or
/// "http://..." for a server on this machine only. Plain http to any other host would carry the
/// player's token in the clear, so it is refused here, before anything connects.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mox::platform::net {

struct Endpoint {
    /// "https" or "http".
    std::string Scheme;
    /// Without brackets for IPv6 ("::1").
    std::string Host;
    std::uint16_t Port = 0;
    /// "" or starting with "/".
    std::string Path;
    /// 127.0.0.0/8, localhost or ::1.
    bool Loopback = false;

    [[nodiscard]] bool Secure() const { return Scheme == "https"; }
    /// "host:port", with brackets for IPv6: the form gRPC targets take.
    [[nodiscard]] std::string Authority() const;
    /// scheme://authority + path.
    [[nodiscard]] std::string Url() const;
};

/// Throws std::invalid_argument for anything but https, or http to a loopback host, and for a
/// malformed address; the message says which and why.
Endpoint ParseEndpoint(std::string_view url);

[[nodiscard]] bool IsLoopbackHost(std::string_view host);

} // namespace mox::platform::net
