#pragma once
/// The player-save client as the player-data service uses it: on the storage channel, with the
/// bearer-token filter, and the header "x-mox-server: storage". Build one for each use.
#include "online/remote/Clients.h"
#include "online/remote/ConnectionService.h"

namespace Game::Services::Identity {
class IdentityService;
}

namespace Game::Services::Connection {

PlayerSaveServiceClient CreatePlayerSaveClient(const ConnectionService& connection,
                                               Game::Services::Identity::IdentityService& identity);

} // namespace Game::Services::Connection
