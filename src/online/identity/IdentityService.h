#pragma once
/// Who this player is to the game server. The server knows a player by the device id: an
/// authorisation answers the player id and a bearer token; a device it does not know (NotFound)
/// first gets a profile. So a first start makes three calls: authorise (NotFound), create the
/// profile (up to three attempts), authorise again for the token.
///
/// Called by the start-up load when no token is stored, and by the bearer-token filter when the
/// server rejects a save call's token. All on the main thread; two overlapping authorisations
/// each write their reply, and the later one wins.
#include "online/identity/AuthTokenStorage.h"
#include "online/remote/ConnectionService.h"
#include "online/remote/Services.h"
#include "platform/device/DeviceId.h"
#include "runtime/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Game::Services::Identity {

class IdentityService {
public:
    IdentityService(Game::Services::Connection::ConnectionService& connectionService,
                    Game::Services::Connection::AuthTokenStorage& tokens,
                    mox::platform::device::IDeviceId& deviceId);

    /// Authorises the device, creating its profile when the server does not know it. Any other
    /// remote-call status ends it quietly with the player id and token unchanged; a failure of the
    /// device id, of the profile creation ("Retry failed") or of the second authorisation fails it.
    Runtime::Task<> Authorize();
    /// One authorisation call: sets PlayerId and the token from the reply.
    Runtime::Task<>
    TryAuth(std::shared_ptr<Shared::Communication::Identity::IAuthorizationService> authService,
            std::string mpId);
    /// Creates the profile, takes its player id, then authorises through `authService`.
    Runtime::Task<>
    CreateProfile(std::string mpId,
                  std::shared_ptr<Shared::Communication::Identity::IAuthorizationService> authService);
    /// The profile call itself, on the main channel with three attempts.
    Runtime::Task<Shared::Communication::Identity::Models::CreateProfileResponse>
    CreateProfile(std::string mpId);

    /// The server's id of this player from this run's last successful authorisation or profile
    /// creation; absent until then.
    [[nodiscard]] const std::optional<std::string>& PlayerId() const { return _playerId; }
    void SetPlayerId(std::optional<std::string> playerId) { _playerId = std::move(playerId); }

    [[nodiscard]] Game::Services::Connection::AuthTokenStorage& Tokens() { return _tokens; }

private:
    Game::Services::Connection::ConnectionService& _connectionService;
    Game::Services::Connection::AuthTokenStorage& _tokens;
    mox::platform::device::IDeviceId& _deviceId;
    std::optional<std::string> _playerId;
};

} // namespace Game::Services::Identity
