/*
 * Assembles a fresh player-save client on each call and keeps nothing itself.
 */
#include "online/remote/PlayerSaveClient.h"

#include "online/remote/Filters.h"

namespace Game::Services::Connection {

PlayerSaveServiceClient CreatePlayerSaveClient(const ConnectionService& connection,
                                               Game::Services::Identity::IdentityService& identity) {
    // The filter is made anew here, so no two clients share one.
    return CreateClient<Shared::Communication::DataStorage::IPlayerSaveService>(
               connection.StorageChannel(), {std::make_shared<Filters::WithAuth>(identity)})
        .WithHeaders({{std::string(Filters::ServerHeader), "storage"}});
}

} // namespace Game::Services::Connection
