#pragma once
#include "platform/cloud_backend/AccessToken.h"
#include "platform/cloud_backend/CloudItem.h"
#include "platform/cloud_backend/CloudOutcome.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class IUtcClock;
}

namespace platform::cloud {

class CloudStore;

struct CloudAuthoritySettings {
    std::string projectId = "fennwick-dev";
    int64_t accessTokenTtlSeconds = 3600;
    size_t maxValueBytes = size_t{4} * 1024 * 1024;
    size_t maxBatchItems = 50;
    size_t maxKeysPerLoad = 100;
};

// A fresh sign-in: the player, a new access token and the session token that
// restores the session later.
struct CloudSignIn {
    std::string playerId;
    std::string idToken;
    std::string sessionToken;
    int64_t expiresIn = 0;
};

// The backend's rules, shared by the embedded backend and the dev server:
// anonymous players and sessions, access tokens issued and checked, the
// "resolveDevice" script, each player's key-value items with write locks, and
// account deletion. Every operation on player data takes the verified
// claims of the caller and refuses a player other than the caller's.
class CloudAuthority {
public:
    static constexpr int kScriptVersion = 10;
    static constexpr const char* kResolveDevice = "resolveDevice";

    CloudAuthority(CloudStore& store, std::string signingKey, const IUtcClock& clock, CloudAuthoritySettings settings);

    const std::string& projectId() const { return settings_.projectId; }

    CloudOutcome<CloudSignIn> SignInAnonymously(const std::string& environment);
    // Fails with kInvalidSessionToken when the server does not know the token
    // for that environment.
    CloudOutcome<CloudSignIn> RestoreSession(const std::string& environment, const std::string& sessionToken);
    // The claims of a valid, unexpired token of a session that still exists.
    CloudOutcome<AccessClaims> Authenticate(std::string_view accessToken);

    // The script's JSON answer.
    CloudOutcome<std::string> CallScript(const AccessClaims& caller, const std::string& name,
                                         const std::map<std::string, std::string>& args);

    // The items of those keys that exist, in the order asked.
    CloudOutcome<std::vector<CloudItem>> LoadItems(const AccessClaims& caller, const std::string& playerId,
                                                   const std::vector<std::string>& keys);
    // Writes all or none; the answer lists each key with its new write lock
    // (values left empty). A lock that does not match refuses the whole batch
    // with kConflict, naming each refused key and the lock the server holds.
    CloudOutcome<std::vector<CloudItem>> SaveItems(const AccessClaims& caller, const std::string& playerId,
                                                   const std::vector<CloudWriteItem>& items);
    CloudOutcome<CloudDone> DeleteAllItems(const AccessClaims& caller, const std::string& playerId);
    // The player with every session, device binding and item.
    CloudOutcome<CloudDone> DeleteAccount(const AccessClaims& caller, const std::string& playerId);

    static bool IsValidEnvironment(std::string_view environment);
    static bool IsValidKey(std::string_view key);
    static bool IsValidDeviceId(std::string_view deviceId);

private:
    int64_t Now() const;
    CloudOutcome<CloudSignIn> Issue(const std::string& playerId, const std::string& environment);
    CloudOutcome<std::string> ResolveDevice(const AccessClaims& caller, const std::map<std::string, std::string>& args);
    std::optional<CloudError> CheckLinkToken(const AccessClaims& caller, const std::string& linkToken) const;
    std::optional<CloudError> CheckPlayer(const AccessClaims& caller, const std::string& playerId) const;
    CloudError StoreFailure(const char* what) const;

    CloudStore& store_;
    std::string key_;
    const IUtcClock& clock_;
    CloudAuthoritySettings settings_;
};

} // namespace platform::cloud
