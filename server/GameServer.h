#pragma once
/// The stand-in game server. It answers the game's seven remote calls over gRPC (MessagePack
/// bodies through a generic service) and the web endpoints over HTTP: POST "/proc/" (telemetry
/// batches), POST "/proc/support_submit" and GET "/privacy". It listens on 127.0.0.1 only.
///
/// Rules it enforces: a device is known by the SHA-256 of its id; tokens are random (OpenSSL's
/// CSPRNG), expire after TokenLifetime and are stored only as hashes; a save is read and written
/// only with a token of its own player; bodies and stored logs are bounded. Calls must carry
/// "x-mox-server": "storage" for the save calls and "main" for the others.
///
///     auto server = mox::server::GameServer::Start({.DataFile = dataDir / "server.sqlite"});
///     connect to "http://127.0.0.1:" + std::to_string(server->GrpcPort());
///     server->Stop();   // or let it go out of scope
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mox::server {

struct ServerOptions {
    /// SQLite file; ":memory:" keeps nothing.
    std::string DataFile = ":memory:";
    /// 0 picks a free port.
    std::uint16_t GrpcPort = 0;
    std::uint16_t HttpPort = 0;
    std::chrono::seconds TokenLifetime = std::chrono::hours(24);
    /// The server's clock; the play driver and tests give their own.
    std::function<std::chrono::system_clock::time_point()> Clock = [] {
        return std::chrono::system_clock::now();
    };
    /// Largest request body, gRPC and HTTP alike.
    std::size_t MaxBodyBytes = 2 << 20;
    /// Largest telemetry batch or support message kept.
    std::size_t MaxLogBodyBytes = 256 << 10;
    /// For trying the game against a failing server: a file read at every call. "hang" reads the
    /// call and never answers it (until the caller gives up); "garbage" answers every call with
    /// bytes that are no message at all. Any other content, or no file, serves normally.
    std::string FaultFile;
};

class GameServer {
public:
    /// Binds both ports and starts serving; throws std::runtime_error when a port cannot be bound
    /// or the data file cannot be opened.
    static std::unique_ptr<GameServer> Start(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    [[nodiscard]] std::uint16_t GrpcPort() const;
    [[nodiscard]] std::uint16_t HttpPort() const;
    /// Stops accepting, ends the calls in flight and closes the data file; idempotent.
    void Stop();

    /// The newest telemetry batches kept, newest first: for tests and tools.
    [[nodiscard]] std::vector<std::string> TelemetryBatches(int limit = 100) const;

    struct Impl;

private:
    explicit GameServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace mox::server
