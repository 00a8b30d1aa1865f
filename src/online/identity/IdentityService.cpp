/*
 * Exchanges the device id for a player id and a token, registering the device first if the server
 * answers that it does not know it. Authorisation and profile creation use separate clients on the
 * same main channel, both with the header built here. The results go into the player id held here
 * and into the shared token storage.
 */
#include "online/identity/IdentityService.h"

#include "online/remote/Clients.h"
#include "online/remote/Filters.h"
#include "online/remote/RemoteCallError.h"

namespace Game::Services::Identity {

using namespace Game::Services::Connection;
using Shared::Communication::Identity::IAuthorizationService;
using Shared::Communication::Identity::IProfileService;
namespace Models = Shared::Communication::Identity::Models;

namespace {
HeaderList MainServer() { return {{std::string(Filters::ServerHeader), "main"}}; }
} // namespace

IdentityService::IdentityService(ConnectionService& connectionService, AuthTokenStorage& tokens,
                                 mox::platform::device::IDeviceId& deviceId)
    : _connectionService(connectionService), _tokens(tokens), _deviceId(deviceId) {}

Runtime::Task<> IdentityService::Authorize() {
    // Shared ownership lets the coroutines below hold the client for as long as their calls are
    // suspended.
    std::shared_ptr<IAuthorizationService> client = std::make_shared<AuthorizationServiceClient>(
        CreateClient<IAuthorizationService>(_connectionService.MainChannel()).WithHeaders(MainServer()));
    std::string deviceId = _deviceId.GetDeviceId();

    // C++ does not allow co_await inside a catch handler, so the flag carries the decision out of
    // it.
    bool unknownDevice = false;
    try {
        co_await TryAuth(client, deviceId);
        co_return;
    } catch (const RemoteCallError& error) {
        // Any status but NotFound leaves the player as they were: the caller goes on with the old token.
        if (error.Code() != StatusCode::NotFound) co_return;
        unknownDevice = true;
    }
    if (unknownDevice) co_await CreateProfile(std::move(deviceId), std::move(client));
}

Runtime::Task<> IdentityService::TryAuth(std::shared_ptr<IAuthorizationService> authService,
                                         std::string mpId) {
    const Models::AuthorizeResponse response =
        co_await authService->Authorize(Models::AuthorizeRequest{.MpId = std::move(mpId)});
    // Set before the token, so if storing the token throws, the new player id stays.
    _playerId = response.PlayerId;
    _tokens.Set(response.JwtToken);
}

Runtime::Task<> IdentityService::CreateProfile(std::string mpId,
                                               std::shared_ptr<IAuthorizationService> authService) {
    // Passes a copy, because the id is needed again for the authorisation below.
    const Models::CreateProfileResponse profile = co_await CreateProfile(mpId);
    _playerId = profile.PlayerId;
    co_await TryAuth(std::move(authService), std::move(mpId));
}

Runtime::Task<Models::CreateProfileResponse> IdentityService::CreateProfile(std::string mpId) {
    // The retry filter is on this client only; authorisation calls get none here. The client lives
    // in this coroutine's frame, and awaiting before returning keeps it alive until the reply
    // arrives.
    auto client = CreateClient<IProfileService>(_connectionService.MainChannel(),
                                                {std::make_shared<Filters::WithRetry>(3)})
                      .WithHeaders(MainServer());
    co_return co_await client.CreateProfile(Models::CreateProfileRequest{.MpId = std::move(mpId)});
}

} // namespace Game::Services::Identity
