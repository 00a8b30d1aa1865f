/*
 * Asks the server for its status through a client made for that one call, then sets the game clock
 * from the reply's timestamp.
 */
#include "online/status/GameStatusService.h"

#include "online/remote/Filters.h"

namespace Game::Services::Connection {

StatusServiceClient GameStatusService::ServerSaveService() const {
    return CreateClient<Shared::Communication::Status::IStatusService>(_connectionService.MainChannel())
        .WithHeaders({{std::string(Filters::ServerHeader), "main"}});
}

Runtime::Task<> GameStatusService::ProcessServerStatus() {
    const auto status = co_await ServerSaveService().GetServerStatus();
    _serverTime.Update(status.Timestamp);
}

} // namespace Game::Services::Connection
