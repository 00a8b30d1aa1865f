/*
 * Runs two tables of URLs through ParseEndpoint, checking the parts of each accepted one and the
 * wording of the std::invalid_argument that each refused one raises.
 */
#include "platform/net/Endpoint.h"

#include <gtest/gtest.h>

namespace {

using mox::platform::net::ParseEndpoint;

TEST(Endpoint, AcceptsHttpsAnywhereAndHttpOnlyOnThisMachine) {
    const struct {
        const char* url;
        const char* authority;
        bool loopback;
        // Kept as written, so a lone trailing slash gives "/" and no slash gives an empty path.
        const char* path;
    } accepted[] = {
        {"https://game.example.com", "game.example.com:443", false, ""},
        {"https://game.example.com:8443/", "game.example.com:8443", false, "/"},
        {"http://127.0.0.1:5000", "127.0.0.1:5000", true, ""},
        {"http://127.8.9.10:5000/proc/", "127.8.9.10:5000", true, "/proc/"},
        {"http://localhost:80", "localhost:80", true, ""},
        {"http://[::1]:7000", "[::1]:7000", true, ""},
    };
    for (const auto& c : accepted) {
        const auto endpoint = ParseEndpoint(c.url);
        EXPECT_EQ(endpoint.Authority(), c.authority) << c.url;
        EXPECT_EQ(endpoint.Loopback, c.loopback) << c.url;
        EXPECT_EQ(endpoint.Path, c.path) << c.url;
    }

    const struct {
        const char* url;
        // A fragment of the message, so the text around it may change freely.
        const char* because;
    } refused[] = {
        {"http://example.com:5000", "accepted only for a server on this machine"},
        {"http://10.0.0.1", "accepted only for a server on this machine"},
        {"http://128.0.0.1", "accepted only for a server on this machine"},
        {"http://localhost.example.com", "accepted only for a server on this machine"},
        {"http://[::2]:1", "accepted only for a server on this machine"},
        {"ftp://127.0.0.1", "only https:// and http://"},
        {"127.0.0.1:5000", "expected https://"},
        {"https://:443", "no host"},
        {"https://host:0", "a bad port"},
        {"https://host:70000", "a bad port"},
        {"https://user@host", "user names"},
    };
    for (const auto& c : refused) {
        try {
            ParseEndpoint(c.url);
            // ADD_FAILURE does not throw, so the remaining URLs are still tried.
            ADD_FAILURE() << "accepted " << c.url;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.because), std::string::npos) << error.what();
        }
    }
}

} // namespace
