#pragma once
// A listening socket on 127.0.0.1 at a port the system picks, for peers that misbehave on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace mox::platform::net::tests {

/// The listening socket; `port` receives its port.
inline int ListenOnLoopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if (listener < 0 || ::bind(listener, raw, length) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, raw, &length) != 0) {
        if (listener >= 0) ::close(listener);
        throw std::runtime_error("no loopback socket");
    }
    port = ntohs(address.sin_port);
    return listener;
}

} // namespace mox::platform::net::tests
