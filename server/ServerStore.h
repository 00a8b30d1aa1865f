#pragma once
/// The stand-in server's data in one SQLite file: players by hashed device id, tokens by hash with
/// their expiry, one save per player, and bounded logs of telemetry batches and support messages.
/// All methods are safe from several threads (one lock around the connection).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace mox::server {

class ServerStore {
public:
    /// Telemetry batches and support messages kept; older ones are dropped.
    static constexpr int MaxLogRows = 1000;
    /// Unexpired tokens kept per player; older ones stop working.
    static constexpr int MaxTokensPerPlayer = 8;

    /// ":memory:" keeps nothing after the process.
    explicit ServerStore(const std::string& file);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    std::optional<std::string> PlayerOfDevice(const std::string& deviceHash);
    /// The player of the device, made when the device is new.
    std::string CreatePlayer(const std::string& deviceHash, const std::string& newPlayerId, std::int64_t now);

    void AddToken(const std::string& tokenHash, const std::string& playerId, std::int64_t expires);
    /// The player of an unexpired token.
    std::optional<std::string> PlayerOfToken(const std::string& tokenHash, std::int64_t now);

    std::optional<std::vector<std::uint8_t>> Save(const std::string& playerId);
    void PutSave(const std::string& playerId, const std::vector<std::uint8_t>& contents, std::int64_t now);
    /// Removes the player's save and tokens; the device keeps its player.
    void DeletePlayerData(const std::string& playerId);

    void AddTelemetry(const std::string& body, std::int64_t now);
    void AddSupport(const std::string& body, std::int64_t now);
    /// The newest first.
    std::vector<std::string> Telemetry(int limit);

private:
    void Execute(const char* sql);
    void AddLog(const char* table, const std::string& body, std::int64_t now);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

} // namespace mox::server
