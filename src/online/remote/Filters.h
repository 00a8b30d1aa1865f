#pragma once
/// The client filters. Only two are in use: WithAuth on the player-save client and WithRetry (3
/// attempts) on the profile client; the other three serve debugging and other server set-ups.
#include "online/remote/RemoteChannel.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Game::Services::Identity {
class IdentityService;
}

namespace Game::Services::Connection::Filters {

inline constexpr std::string_view AuthorizationHeader = "Authorization";
inline constexpr std::string_view ServerHeader = "x-mox-server";

/// Adds "Authorization: Bearer <token>" with the token held when the call goes out ("Bearer "
/// alone without one). When the server answers Unauthenticated, it authorises once through the
/// identity service, replaces every Authorization header by one with the token held then, and
/// sends the call a second and last time; that attempt's outcome goes to the caller as it is.
class WithAuth final : public IClientFilter {
public:
    explicit WithAuth(Game::Services::Identity::IdentityService& identityService)
        : _identityService(identityService) {}
    Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) override;

private:
    Game::Services::Identity::IdentityService& _identityService;
};

/// Sends the call up to retryCount times, at once one after the other, and returns the first
/// success; after the last failure it raises std::runtime_error "Retry failed" with that failure
/// nested (std::throw_with_nested), so callers see no remote-call status through it.
class WithRetry final : public IClientFilter {
public:
    explicit WithRetry(std::int32_t retryCount) : _retryCount(retryCount) {}
    Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) override;

private:
    std::int32_t _retryCount;
};

/// Adds the bearer header with the token held now; no re-authorisation.
class WithAuthFilter final : public IClientFilter {
public:
    explicit WithAuthFilter(Game::Services::Identity::IdentityService& identityService)
        : _identityService(identityService) {}
    Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) override;

private:
    Game::Services::Identity::IdentityService& _identityService;
};

/// Writes the call's headers to the log as one message, one "name / value" line each; the value of
/// any Authorization header (in any letter case) is replaced by RedactionMark.
class WithDebugHeaders final : public IClientFilter {
public:
    static constexpr std::string_view RedactionMark = "<redacted>";
    explicit WithDebugHeaders(std::function<void(std::string_view)> log) : _log(std::move(log)) {}
    Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) override;

private:
    std::function<void(std::string_view)> _log;
};

/// Adds "x-mox-server: storage".
class WithStorageServer final : public IClientFilter {
public:
    Runtime::Task<Reply> SendAsync(std::shared_ptr<CallContext> context, CallStep next) override;
};

} // namespace Game::Services::Connection::Filters
