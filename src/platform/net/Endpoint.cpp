/*
 * Splits a server address into scheme, host, port and path, and throws std::invalid_argument on
 * what it does not accept. ParseEndpoint reads from left to right and judges loopback last, since
 * the limit on plain http needs the finished host. Authority and Url join the parts again with the
 * port written out, so https with host h and no port gives h:443.
 */
#include "platform/net/Endpoint.h"

#include <arpa/inet.h>
#include <charconv>

namespace mox::platform::net {

namespace {

[[noreturn]] void Refuse(std::string_view url, std::string_view why) {
    throw std::invalid_argument("server address \"" + std::string(url) + "\": " + std::string(why));
}

} // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string Endpoint::Authority() const {
    // ParseEndpoint strips the brackets of an IPv6 host, so a colon left in Host calls for putting
    // them back: ::1 with port 80 gives [::1]:80.
    const bool v6 = Host.find(':') != std::string::npos;
    return (v6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

std::string Endpoint::Url() const { return Scheme + "://" + Authority() + Path; }

Endpoint ParseEndpoint(std::string_view url) {
    Endpoint endpoint;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) Refuse(url, "expected https://host[:port]");
    endpoint.Scheme = std::string(url.substr(0, schemeEnd));
    if (endpoint.Scheme != "https" && endpoint.Scheme != "http")
        Refuse(url, "only https:// and http:// are known");

    std::string_view rest = url.substr(schemeEnd + 3);
    const auto pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    if (pathStart != std::string_view::npos) {
        endpoint.Path = std::string(rest.substr(pathStart));
        if (endpoint.Path.front() != '/') Refuse(url, "a query or fragment is not a path");
    }
    if (authority.find('@') != std::string_view::npos)
        Refuse(url, "user names in the address are not supported");

    std::string_view portText;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) Refuse(url, "unclosed [ in the host");
        endpoint.Host = std::string(authority.substr(1, close - 1));
        const auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') Refuse(url, "expected :port after the host");
            portText = after.substr(1);
        }
    } else {
        // Without a colon rfind gives npos, and substr(0, npos) keeps the whole text as the host.
        const auto colon = authority.rfind(':');
        endpoint.Host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (endpoint.Host.empty()) Refuse(url, "no host");
    if (endpoint.Host.find_first_of(" \t\r\n[]/\\") != std::string::npos)
        Refuse(url, "a bad character in the host");

    // A colon with nothing after it also lands here and gets the default.
    if (portText.empty()) {
        endpoint.Port = endpoint.Secure() ? 443 : 80;
    } else {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // from_chars stops at the first non-digit, so 80x fails the end check, while 70000 parses
        // and fails the range check; the cast below therefore loses nothing.
        if (error != std::errc{} || end != portText.data() + portText.size() || value == 0 || value > 65535)
            Refuse(url, "a bad port");
        endpoint.Port = static_cast<std::uint16_t>(value);
    }

    endpoint.Loopback = IsLoopbackHost(endpoint.Host);
    if (!endpoint.Secure() && !endpoint.Loopback)
        Refuse(url,
               "http:// is accepted only for a server on this machine (127.0.0.0/8, localhost, [::1]); use "
               "https:// for " +
                   endpoint.Host);
    return endpoint;
}

} // namespace mox::platform::net
