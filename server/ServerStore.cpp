/*
 * Keeps devices, tokens, saves and logs in one SQLite database. Each public operation takes the
 * mutex, directly or through AddLog, then prepares Statement objects, binds their values and steps
 * them. The lock is taken first, so the statements are finalized before it is released. SQLite
 * failures surface as std::runtime_error.
 */
#include "server/ServerStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace mox::server {

namespace {

// Owns one prepared statement for its lifetime. Parameters are numbered from 1 and result columns
// from 0, as in SQLite. Nothing runs until Step, so even an INSERT needs it.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        // A failed prepare leaves the handle null, so throwing here, where the destructor will not
        // run, leaks no statement.
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("server store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string need not
        // outlive the call.
        Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(_statement, index, value));
        return *this;
    }
    Statement& BindBlob(int index, const std::vector<std::uint8_t>& bytes) {
        Check(sqlite3_bind_blob(_statement, index, bytes.data(), static_cast<int>(bytes.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    /// True while there is a row.
    bool Step() {
        // A statement that returns no rows finishes on its first step and gives false. Anything
        // other than a row or the end, such as a broken constraint or a busy database, throws.
        const int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("server store: ") + sqlite3_errmsg(_db));
    }
    std::string Text(int column) {
        // The text is fetched before its size, because fetching can convert the value and change
        // the byte count. A NULL column becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                    : "";
    }
    std::vector<std::uint8_t> Blob(int column) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(_statement, column));
        // SQLite returns a null pointer for a blob of zero length as well as for NULL; both become
        // an empty vector.
        return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>{};
    }

private:
    void Check(int result) {
        if (result != SQLITE_OK)
            throw std::runtime_error(std::string("server store: ") + sqlite3_errmsg(_db));
    }
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace

ServerStore::ServerStore(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // The message belongs to that handle, so it is copied first.
        const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("server store " + file + ": " + why);
    }
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(_db, 2000);
    Execute("PRAGMA journal_mode=WAL");
    // IF NOT EXISTS keeps the data of a file that already has the tables. The primary key allows
    // one player per device, and UNIQUE stops two devices from sharing a player id.
    Execute(
        "CREATE TABLE IF NOT EXISTS devices(device_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, "
        "created INTEGER NOT NULL)");
    Execute("CREATE TABLE IF NOT EXISTS tokens(token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
            "expires INTEGER NOT NULL)");
    Execute("CREATE INDEX IF NOT EXISTS tokens_by_player ON tokens(player_id, expires)");
    Execute("CREATE TABLE IF NOT EXISTS saves(player_id TEXT PRIMARY KEY, contents BLOB NOT NULL, "
            "updated INTEGER NOT NULL)");
    // AUTOINCREMENT never reuses an id, even after rows are deleted, so a higher id always means a
    // newer row. AddLog and Telemetry rely on that.
    Execute("CREATE TABLE IF NOT EXISTS telemetry(id INTEGER PRIMARY KEY AUTOINCREMENT, received INTEGER NOT "
            "NULL, "
            "body TEXT NOT NULL)");
    Execute(
        "CREATE TABLE IF NOT EXISTS support(id INTEGER PRIMARY KEY AUTOINCREMENT, received INTEGER NOT NULL, "
        "body TEXT NOT NULL)");
}

ServerStore::~ServerStore() { sqlite3_close(_db); }

void ServerStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied and then freed before the throw.
        const std::string why = error ? error : "unknown failure";
        sqlite3_free(error);
        throw std::runtime_error("server store: " + why);
    }
}

std::optional<std::string> ServerStore::PlayerOfDevice(const std::string& deviceHash) {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT player_id FROM devices WHERE device_hash = ?");
    query.Bind(1, deviceHash);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

std::string ServerStore::CreatePlayer(const std::string& deviceHash, const std::string& newPlayerId,
                                      std::int64_t now) {
    std::lock_guard lock(_mutex);
    // OR IGNORE turns a repeated device into a no-op, so the SELECT below finds the first player
    // and the new id is dropped. Both statements run under one lock.
    Statement insert(_db, "INSERT OR IGNORE INTO devices(device_hash, player_id, created) VALUES(?, ?, ?)");
    insert.Bind(1, deviceHash).Bind(2, newPlayerId).Bind(3, now).Step();
    Statement query(_db, "SELECT player_id FROM devices WHERE device_hash = ?");
    query.Bind(1, deviceHash);
    // Possible when the new id already belongs to another device: the insert is ignored then too,
    // and this device still has no row.
    if (!query.Step()) throw std::runtime_error("server store: the new player is missing");
    return query.Text(0);
}

void ServerStore::AddToken(const std::string& tokenHash, const std::string& playerId, std::int64_t expires) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO tokens(token_hash, player_id, expires) VALUES(?, ?, ?)");
    // A plain INSERT, so a token hash that is already stored raises an error and does not change
    // its owner.
    insert.Bind(1, tokenHash).Bind(2, playerId).Bind(3, expires).Step();
    // The newest tokens stay, whatever their expiry: one issued after the clock was set back
    // expires before older ones and must not be the one let go.
    Statement trim(_db, "DELETE FROM tokens WHERE player_id = ?1 AND token_hash NOT IN "
                        "(SELECT token_hash FROM tokens WHERE player_id = ?1 ORDER BY rowid DESC LIMIT ?2)");
    trim.Bind(1, playerId).Bind(2, std::int64_t{MaxTokensPerPlayer}).Step();
}

std::optional<std::string> ServerStore::PlayerOfToken(const std::string& tokenHash, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // The comparison is strict: a token with expiry 1000 works at second 999 and no longer at
    // 1000. Expired rows are only passed over here; AddToken's trim removes old ones.
    Statement query(_db, "SELECT player_id FROM tokens WHERE token_hash = ? AND expires > ?");
    query.Bind(1, tokenHash).Bind(2, now);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

std::optional<std::vector<std::uint8_t>> ServerStore::Save(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT contents FROM saves WHERE player_id = ?");
    query.Bind(1, playerId);
    if (!query.Step()) return std::nullopt;
    return query.Blob(0);
}

void ServerStore::PutSave(const std::string& playerId, const std::vector<std::uint8_t>& contents,
                          std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Keeps one row per player. `excluded` is the row that could not be inserted, so a second save
    // replaces both the contents and the time.
    Statement upsert(
        _db, "INSERT INTO saves(player_id, contents, updated) VALUES(?, ?, ?) "
             "ON CONFLICT(player_id) DO UPDATE SET contents = excluded.contents, updated = excluded.updated");
    upsert.Bind(1, playerId).BindBlob(2, contents).Bind(3, now).Step();
}

// Leaves the row in `devices`, so the same device can authorize again and gets the same player id,
// now without a save.
void ServerStore::DeletePlayerData(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Statement saves(_db, "DELETE FROM saves WHERE player_id = ?");
    saves.Bind(1, playerId).Step();
    Statement tokens(_db, "DELETE FROM tokens WHERE player_id = ?");
    tokens.Bind(1, playerId).Step();
}

void ServerStore::AddLog(const char* table, const std::string& body, std::int64_t now) {
    std::lock_guard lock(_mutex);
    const std::string name(table);
    // SQL cannot bind a table name as a parameter, so it is joined into the text. The two callers
    // pass fixed literals; the body and the time are bound.
    Statement insert(_db, ("INSERT INTO " + name + "(received, body) VALUES(?, ?)").c_str());
    insert.Bind(1, now).Bind(2, body).Step();
    // Keeps the newest MaxLogRows rows by id. If the limit were 100 and the newest id 250, rows up
    // to 150 would go and 151 to 250 would stay.
    Statement trim(_db,
                   ("DELETE FROM " + name + " WHERE id <= (SELECT MAX(id) FROM " + name + ") - ?").c_str());
    trim.Bind(1, std::int64_t{MaxLogRows}).Step();
}

// Takes no lock itself, because AddLog already does and locking twice on one thread would not
// work.
void ServerStore::AddTelemetry(const std::string& body, std::int64_t now) { AddLog("telemetry", body, now); }
void ServerStore::AddSupport(const std::string& body, std::int64_t now) { AddLog("support", body, now); }

std::vector<std::string> ServerStore::Telemetry(int limit) {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT body FROM telemetry ORDER BY id DESC LIMIT ?");
    // SQLite reads a negative limit as no limit; 0 returns nothing.
    query.Bind(1, std::int64_t{limit});
    std::vector<std::string> bodies;
    while (query.Step())
        bodies.push_back(query.Text(0));
    return bodies;
}

} // namespace mox::server
