#pragma once
#include "platform/cloud_backend/CloudItem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform::cloud {

struct StoredSession {
    std::string id;
    std::string playerId;
    std::string environment;
};

// The backend's persistent state in one SQLite file: players per
// environment, their sessions (only a hash of each session token), device
// bindings (only a hash of each device id, which works as a credential) and
// each player's key-value items with their write locks. Every value reaches
// SQLite through a bound parameter of a prepared statement.
class CloudStore {
public:
    // An empty path opens a private in-memory store. `damaged`, when given, is
    // set when the file is there but no readable database.
    static std::unique_ptr<CloudStore> Open(const std::filesystem::path& file, std::string* error, bool* damaged = nullptr);
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    bool CreatePlayer(const std::string& playerId, const std::string& environment, int64_t now);
    bool PlayerExists(const std::string& playerId);
    // Removes the player with its sessions, device bindings and items.
    bool DeletePlayer(const std::string& playerId);

    bool CreateSession(const StoredSession& session, const std::string& tokenHash, int64_t now);
    std::optional<StoredSession> FindSessionByTokenHash(const std::string& tokenHash);
    std::optional<StoredSession> FindSession(const std::string& sessionId);

    std::optional<std::string> FindDevicePlayer(const std::string& environment, const std::string& deviceHash);
    bool BindDevice(const std::string& environment, const std::string& deviceHash, const std::string& playerId, int64_t now);

    std::optional<CloudItem> FindItem(const std::string& playerId, const std::string& key);
    // All items or none, in one transaction.
    bool WriteItems(const std::string& playerId, const std::vector<CloudItem>& items, int64_t now);
    bool DeleteItems(const std::string& playerId);

    const std::string& lastError() const { return lastError_; }

private:
    struct Statements;
    CloudStore(sqlite3* db);
    bool Prepare();
    bool Exec(const char* sql);
    bool CheckIntegrity();
    bool Fail(const char* step);

    sqlite3* db_;
    bool damaged_ = false;
    std::unique_ptr<Statements> st_;
    std::string lastError_;
};

} // namespace platform::cloud
