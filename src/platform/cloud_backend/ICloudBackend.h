#pragma once
#include "platform/cloud_backend/CloudFaults.h"
#include "platform/cloud_backend/CloudItem.h"
#include "platform/task/Task.h"

#include <map>
#include <string>
#include <vector>

namespace rx {
template <class T>
class Observable;
struct Unit;
} // namespace rx

namespace platform::net {
class IHttpClient;
}

namespace platform::cloud {

// The cloud backend as the game's cloud layer sees it: services initialised
// for an environment, anonymous authentication with sessions per profile and
// access tokens, cloud scripts, a per-player key-value cloud save with write
// locks, and account deletion. Failed operations end their task with a
// CloudException (CloudAuthException for authentication codes) carrying a
// CloudErrorCode. Everything runs on the frame loop.
class ICloudBackend {
public:
    virtual ~ICloudBackend() = default;

    // ---- services
    virtual bool servicesInitialized() const = 0;
    // "" until initialised.
    virtual const std::string& environment() const = 0;
    // Fails when already initialised for another environment.
    virtual task::Task<void> InitializeAsync(std::string environment) = 0;

    // ---- authentication
    virtual bool isSignedIn() const = 0;
    // A session token is stored for the environment and current profile.
    virtual bool sessionTokenExists() const = 0;
    virtual const std::string& profile() const = 0;
    // Only while signed out; returns false otherwise.
    virtual bool SwitchProfile(const std::string& profile) = 0;
    // Restores the stored session of the current profile, or makes a new
    // anonymous player when none is stored. A stored session the server no
    // longer knows fails with kInvalidSessionToken and is forgotten, so the
    // next call makes a new player. Joins a sign-in already running.
    virtual task::Task<void> SignInAnonymouslyAsync() = 0;
    // A fresh access token from the stored session, for requests made beside
    // the backend's own calls (which renew theirs). Joins a renewal running.
    virtual task::Task<void> RefreshAccessTokenAsync() = 0;
    // The current access token (a JWT; its "iat" is the server's time of issue).
    virtual const std::string& accessToken() const = 0;
    virtual const std::string& playerId() const = 0;
    // Ends the session in this process; the stored session token stays
    // unless `clearCredentials`.
    virtual void SignOut(bool clearCredentials = false) = 0;
    // Takes over a session obtained elsewhere (the device's player from
    // "resolveDevice"): signs in with it and stores its session token.
    // Throws CloudAuthException when the id token cannot be read.
    virtual void ProcessAuthenticationTokens(const std::string& idToken, const std::string& sessionToken) = 0;
    // Every sign-in, restore, adoption and token refresh.
    virtual rx::Observable<rx::Unit> signedInRx() const = 0;

    // ---- cloud scripts: the JSON answer of the named endpoint
    virtual task::Task<std::string> CallScriptAsync(std::string name, std::map<std::string, std::string> args) = 0;

    // ---- cloud save of the signed-in player
    // The items of those keys that exist.
    virtual task::Task<std::map<std::string, CloudItem>> LoadItemsAsync(std::vector<std::string> keys) = 0;
    // Each written key with its new write lock. A lock that does not match
    // fails the whole batch with kConflict; the exception's conflicts() name
    // the refused keys and the locks the server holds.
    virtual task::Task<std::map<std::string, std::string>> SaveItemsAsync(std::vector<CloudWriteItem> items) = 0;
    // Every key of the player, not only the cloud save's.
    virtual task::Task<void> DeleteAllItemsAsync() = 0;

    // ---- account: deletes the signed-in player on the backend, then signs
    // out and forgets the stored session.
    virtual task::Task<void> DeleteAccountAsync() = 0;

    // ---- the REST endpoint for uploads the game sends itself:
    // POST {cloudSaveEndpoint}/v1/data/projects/{projectId}/players/{playerId}/item-batch
    // through restClient(), which the fault switch also governs.
    virtual net::IHttpClient& restClient() = 0;
    virtual const std::string& cloudSaveEndpoint() const = 0;
    virtual const std::string& projectId() const = 0;

    // ---- fault switch
    virtual void SetFaults(const CloudFaults& faults) = 0;
    virtual const CloudFaults& faults() const = 0;
};

} // namespace platform::cloud
