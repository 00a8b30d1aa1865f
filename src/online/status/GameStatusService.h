#pragma once
/// The first server call of every run: the loading sequence awaits ProcessServerStatus before
/// anything else talks to the server, and the reply's timestamp starts the game clock.
#include "online/clock/ServerTime.h"
#include "online/remote/Clients.h"
#include "online/remote/ConnectionService.h"
#include "runtime/Task.h"

namespace Game::Services::Connection {

class GameStatusService {
public:
    static constexpr int VERSION = 1;

    GameStatusService(ConnectionService& connectionService, ServerTime& serverTime)
        : _connectionService(connectionService), _serverTime(serverTime) {}

    /// A new status client on the main channel, without filters, with "x-mox-server: main".
    [[nodiscard]] StatusServiceClient ServerSaveService() const;

    /// Asks the server's status and sets the clock from its timestamp. Nothing is caught: no
    /// connection, a server status or a nil reply fails it and leaves the clock uninitialised.
    Runtime::Task<> ProcessServerStatus();

private:
    ConnectionService& _connectionService;
    ServerTime& _serverTime;
};

} // namespace Game::Services::Connection
