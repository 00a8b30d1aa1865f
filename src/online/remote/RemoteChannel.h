#pragma once
/// One remote call as the client side sees it, and the two extension points around it: the channel
/// that carries calls to the server, and the client filters that wrap each call.
#include "runtime/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Services::Connection {

/// One metadata entry. Names go out in lower case, as gRPC over HTTP/2 requires.
struct Header {
    std::string Name;
    std::string Value;
    bool operator==(const Header&) const = default;
};
using HeaderList = std::vector<Header>;

using Reply = std::vector<std::uint8_t>;

/// The outgoing call while it passes the filters: they may add and remove headers before it is sent.
struct CallContext {
    /// "Service/Operation", without the leading slash of the HTTP/2 path.
    std::string Path;
    HeaderList Headers;
    /// The encoded request record (C0 for an operation without a parameter).
    std::vector<std::uint8_t> Request;
};

/// Carries one unary call to the server and yields the reply's bytes; resumes on the main thread.
/// A status other than OK, or no server at all, fails with RemoteCallError.
class IRemoteChannel {
public:
    virtual ~IRemoteChannel() = default;
    virtual Runtime::Task<Reply> UnaryCall(std::shared_ptr<const CallContext> call) = 0;
};

/// The rest of the filter chain: sends the call (again, when a filter retries) and yields its reply.
using CallStep = std::function<Runtime::Task<Reply>(std::shared_ptr<CallContext>)>;

/// Wraps every call of the client that carries it. A filter holds no state between calls beyond
/// what its constructor was given.
class IClientFilter {
public:
    virtual ~IClientFilter() = default;
    virtual Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) = 0;
};
using ClientFilters = std::vector<std::shared_ptr<IClientFilter>>;

} // namespace Game::Services::Connection
