/*
 * Carries out the backend's rules on top of a CloudStore: it signs players in, issues and checks
 * their tokens, resolves devices to players, and reads, writes and deletes items. A sign-in
 * creates or finds a session and signs an access token for it. Authenticate turns that token back
 * into claims, and the script, item and account operations take those claims as proof of who is
 * calling. Expected failures are returned as a CloudOutcome holding a CloudError, not thrown.
 * Lasting state is in the store; the object itself keeps just the signing key, the clock and the
 * settings.
 */
#include "platform/cloud_backend/CloudAuthority.h"

#include "platform/cloud_backend/CloudStore.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/codec/Hasher.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <set>

namespace platform::cloud {

namespace {

constexpr std::string_view kDefaultNamespace = "ssaid1";

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// One to 16 lower-case letters or digits. A colon cannot occur, so the "namespace:deviceId" text
// that ResolveDevice hashes splits in one way only.
bool IsValidNamespace(std::string_view ns) {
    return !ns.empty() && ns.size() <= 16 &&
           std::all_of(ns.begin(), ns.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Changes ASCII letters only and ignores the locale, so the same text gives the same result on
// every machine.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

CloudError Error(int code, std::string message) { return CloudError{code, std::move(message), {}}; }

// A missing argument and an empty one look the same to the caller: both give "".
std::string Arg(const std::map<std::string, std::string>& args, const char* name) {
    auto it = args.find(name);
    return it == args.end() ? std::string() : it->second;
}

} // namespace

CloudAuthority::CloudAuthority(CloudStore& store, std::string signingKey, const IUtcClock& clock,
                               CloudAuthoritySettings settings)
    : store_(store), key_(std::move(signingKey)), clock_(clock), settings_(std::move(settings)) {}

// One to 32 characters, and upper case is refused rather than folded: "dev-2" passes, "Dev" does
// not. The client applies the same rule to profile names.
bool CloudAuthority::IsValidEnvironment(std::string_view environment) {
    if (environment.empty() || environment.size() > 32) return false;
    return std::all_of(environment.begin(), environment.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// The allowed characters leave out the slash, the comma and the space, so a key can stand in a URL
// path or a comma-separated list as it is. The client checks script names with this too.
bool CloudAuthority::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

bool CloudAuthority::IsValidDeviceId(std::string_view deviceId) {
    return deviceId.size() == 32 && std::all_of(deviceId.begin(), deviceId.end(), IsHex);
}

// Whole seconds, the unit of accessTokenTtlSeconds, so the two can be added directly.
int64_t CloudAuthority::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_.UtcNow().time_since_epoch()).count();
}

// The store's own error text goes to the log only. The caller gets the short form, for example
// "item write failed on the server".
CloudError CloudAuthority::StoreFailure(const char* what) const {
    Log::Error("[Cloud] {} failed in the store: {}", what, store_.lastError());
    return Error(CloudErrorCode::kServiceUnavailable, std::string(what) + " failed on the server");
}

// Starts a new session for a player who already exists in the store. The session token goes back
// to the caller here and cannot be read from the store later, so losing it means losing this way
// back to the player.
CloudOutcome<CloudSignIn> CloudAuthority::Issue(const std::string& playerId, const std::string& environment) {
    StoredSession session{SecureRandom::Hex(16), playerId, environment};
    const std::string sessionToken = SecureRandom::UrlToken(32);
    Log::AddSecret(session.id);
    Log::AddSecret(sessionToken);
    // Only a hash is kept, so a copy of the database restores nobody's session.
    if (!store_.CreateSession(session, codec::Hasher::Sha256Hex(sessionToken), Now())) return StoreFailure("session start");
    // Read once for both claims, so expiry minus issue time is exactly the configured lifetime.
    // The client plans its renewal from that difference.
    const int64_t now = Now();
    const std::string idToken =
        AccessToken::Sign(AccessClaims{playerId, session.id, environment, now, now + settings_.accessTokenTtlSeconds}, key_);
    Log::AddSecret(idToken);
    return CloudSignIn{playerId, idToken, sessionToken, settings_.accessTokenTtlSeconds};
}

CloudOutcome<CloudSignIn> CloudAuthority::SignInAnonymously(const std::string& environment) {
    if (!IsValidEnvironment(environment))
        return CloudOutcome<CloudSignIn>::Fail(CloudErrorCode::kInvalidArgument, "unknown environment name");
    const std::string playerId = SecureRandom::Hex(12);
    if (!store_.CreatePlayer(playerId, environment, Now())) return StoreFailure("player creation");
    Log::Info("[Cloud] new anonymous player {} in {}", playerId, environment);
    return Issue(playerId, environment);
}

// Renews only the access token: the session keeps its id, and the caller gets back the same
// session token it sent. An unknown token and one from another environment get the same answer, so
// the reply does not tell which it was.
CloudOutcome<CloudSignIn> CloudAuthority::RestoreSession(const std::string& environment, const std::string& sessionToken) {
    Log::AddSecret(sessionToken);
    // An empty token is never looked up and counts as unknown.
    auto session = sessionToken.empty() ? std::nullopt : store_.FindSessionByTokenHash(codec::Hasher::Sha256Hex(sessionToken));
    if (!session || session->environment != environment)
        return CloudOutcome<CloudSignIn>::Fail(CloudErrorCode::kInvalidSessionToken, "session token is not valid");
    const int64_t now = Now();
    const std::string idToken = AccessToken::Sign(
        AccessClaims{session->playerId, session->id, environment, now, now + settings_.accessTokenTtlSeconds}, key_);
    Log::AddSecret(idToken);
    return CloudSignIn{session->playerId, idToken, sessionToken, settings_.accessTokenTtlSeconds};
}

// Checks the token first and then the session it names, because a token that verifies says nothing
// about whether its session still exists. Player and environment must both agree with the stored
// session.
CloudOutcome<AccessClaims> CloudAuthority::Authenticate(std::string_view accessToken) {
    auto claims = AccessToken::Verify(accessToken, key_, Now());
    if (!claims) return claims;
    auto session = store_.FindSession(claims.value().sessionId);
    // A deleted account ends its sessions at once, not at token expiry.
    if (!session || session->playerId != claims.value().playerId)
        return CloudOutcome<AccessClaims>::Fail(CloudErrorCode::kInvalidAccessToken, "the session of this token has ended");
    if (session->environment != claims.value().environment)
        return CloudOutcome<AccessClaims>::Fail(CloudErrorCode::kInvalidAccessToken,
                                                "access token names another environment than its session");
    return claims;
}

// Returns nothing when the caller may go on. The item and account operations call it first, before
// they look at the other arguments or touch the store.
std::optional<CloudError> CloudAuthority::CheckPlayer(const AccessClaims& caller, const std::string& playerId) const {
    if (playerId != caller.playerId) return Error(CloudErrorCode::kForbidden, "signed in as another player");
    return std::nullopt;
}

CloudOutcome<std::string> CloudAuthority::CallScript(const AccessClaims& caller, const std::string& name,
                                                     const std::map<std::string, std::string>& args) {
    if (name == kResolveDevice) return ResolveDevice(caller, args);
    return CloudOutcome<std::string>::Fail(CloudErrorCode::kNotFound, "no cloud script of that name");
}

// The link token is an access token of the caller's own session, passed a second time as an
// argument. Session, player and environment must all equal the caller's, and every refusal becomes
// kForbidden, even when the token has merely expired.
std::optional<CloudError> CloudAuthority::CheckLinkToken(const AccessClaims& caller, const std::string& linkToken) const {
    auto link = AccessToken::Verify(linkToken, key_, Now());
    if (!link) return Error(CloudErrorCode::kForbidden, "link token refused: " + link.error().message);
    if (link.value().sessionId != caller.sessionId || link.value().playerId != caller.playerId ||
        link.value().environment != caller.environment)
        return Error(CloudErrorCode::kForbidden, "link token refused: it belongs to another session");
    return std::nullopt;
}

// Holding a device id is what entitles a caller to the player bound to it,
// so the game's ids must be unguessable; the server keeps only their hashes.
CloudOutcome<std::string> CloudAuthority::ResolveDevice(const AccessClaims& caller,
                                                        const std::map<std::string, std::string>& args) {
    using Out = CloudOutcome<std::string>;
    // Lowered before the check and the hash, so an id sent as "AB…" or "ab…" finds the same
    // binding. A missing id becomes "" and fails the length check below.
    const std::string deviceId = Lower(Arg(args, "deviceId"));
    std::string ns = Arg(args, "idNamespace");
    if (ns.empty()) ns = kDefaultNamespace;
    // A link token that is present must hold even when the device turns out to be bound already
    // and the token would not be needed.
    const std::string linkToken = Arg(args, "linkToken");
    if (!IsValidDeviceId(deviceId)) return Out::Fail(CloudErrorCode::kInvalidArgument, "deviceId must be 32 hexadecimal digits");
    if (!IsValidNamespace(ns)) return Out::Fail(CloudErrorCode::kInvalidArgument, "idNamespace is not a namespace name");
    if (!linkToken.empty())
        if (auto refused = CheckLinkToken(caller, linkToken)) return *refused;

    // The namespace is part of the hash, so one device id under two namespaces gives two separate
    // bindings.
    const std::string deviceHash = codec::Hasher::Sha256Hex(ns + ":" + deviceId);
    auto bound = store_.FindDevicePlayer(caller.environment, deviceHash);
    // A binding to a player who no longer exists counts as none, so the device can be bound again.
    if (bound && !store_.PlayerExists(*bound)) bound.reset();

    nlohmann::json answer = {{"scriptVersion", kScriptVersion}, {"environment", caller.environment}};
    // The device is free or already the caller's. A free one is bound only with a link token; one
    // that is already the caller's is answered without a write, so repeating the call is harmless.
    if (!bound || *bound == caller.playerId) {
        if (!bound) {
            if (linkToken.empty())
                return Out::Fail(CloudErrorCode::kNotFound, "device is bound to no player and no link token was given");
            if (!store_.BindDevice(caller.environment, deviceHash, caller.playerId, Now())) return StoreFailure("device binding");
            Log::Info("[Cloud] device bound to player {}", caller.playerId);
        }
        answer["linked"] = true;
        answer["playerId"] = caller.playerId;
        return json::DumpJson(answer);
    }
    // The device belongs to another player. The caller gets a new session for that player, and
    // "linked" false tells it to switch to the tokens in the answer. The binding stays as it was.
    auto issued = Issue(*bound, caller.environment);
    if (!issued) return issued.error();
    Log::Info("[Cloud] device of player {} resolved for player {}", *bound, caller.playerId);
    answer["linked"] = false;
    answer["playerId"] = *bound;
    answer["idToken"] = issued.value().idToken;
    answer["sessionToken"] = issued.value().sessionToken;
    return json::DumpJson(answer);
}

CloudOutcome<std::vector<CloudItem>> CloudAuthority::LoadItems(const AccessClaims& caller, const std::string& playerId,
                                                               const std::vector<std::string>& keys) {
    using Out = CloudOutcome<std::vector<CloudItem>>;
    if (auto refused = CheckPlayer(caller, playerId)) return *refused;
    if (keys.size() > settings_.maxKeysPerLoad) return Out::Fail(CloudErrorCode::kInvalidArgument, "too many keys in one load");
    std::vector<CloudItem> items;
    // Keys that do not exist are skipped, while one malformed name fails the whole load. A key
    // asked for twice is returned twice.
    for (const auto& key : keys) {
        if (!IsValidKey(key)) return Out::Fail(CloudErrorCode::kInvalidArgument, "invalid key name");
        if (auto item = store_.FindItem(playerId, key)) items.push_back(std::move(*item));
    }
    return items;
}

// Works in three passes: check every item, compare every write lock, then write. Nothing reaches
// the store until the first two have passed for the whole batch.
CloudOutcome<std::vector<CloudItem>> CloudAuthority::SaveItems(const AccessClaims& caller, const std::string& playerId,
                                                               const std::vector<CloudWriteItem>& items) {
    using Out = CloudOutcome<std::vector<CloudItem>>;
    if (auto refused = CheckPlayer(caller, playerId)) return *refused;
    if (items.empty() || items.size() > settings_.maxBatchItems)
        return Out::Fail(CloudErrorCode::kInvalidArgument, "a batch holds 1 to " + std::to_string(settings_.maxBatchItems) + " items");
    std::set<std::string> seen;
    for (const auto& item : items) {
        if (!IsValidKey(item.key)) return Out::Fail(CloudErrorCode::kInvalidArgument, "invalid key name");
        if (!seen.insert(item.key).second) return Out::Fail(CloudErrorCode::kInvalidArgument, "a key appears twice in the batch");
        if (item.valueJson.size() > settings_.maxValueBytes)
            return Out::Fail(CloudErrorCode::kInvalidArgument, "value of '" + item.key + "' is too large");
        if (!json::ParseJson(item.valueJson)) return Out::Fail(CloudErrorCode::kInvalidArgument, "value of '" + item.key + "' is not JSON");
    }

    CloudError conflict{CloudErrorCode::kConflict, "write lock does not match", {}};
    for (const auto& item : items) {
        // An item without a lock is written whatever the server holds.
        if (!item.writeLock) continue;
        auto current = store_.FindItem(playerId, item.key);
        // A missing item counts as holding the lock "", so sending "" means "only if it does not
        // exist yet". For example, "a1" sent while the server holds "b2" is reported as a conflict
        // with "b2".
        const std::string held = current ? current->writeLock : std::string();
        if (held != *item.writeLock) conflict.conflicts.push_back(CloudWriteConflict{item.key, held});
    }
    if (!conflict.conflicts.empty()) return conflict;

    std::vector<CloudItem> written;
    // Each write draws a new lock, even when the value is unchanged, so a lock read before it no
    // longer matches.
    for (const auto& item : items) written.push_back(CloudItem{item.key, item.valueJson, SecureRandom::Hex(8)});
    if (!store_.WriteItems(playerId, written, Now())) return StoreFailure("item write");
    for (auto& item : written) item.valueJson.clear();
    return written;
}

// Asks for no write locks, unlike SaveItems, so the items go whatever version the caller last saw.
CloudOutcome<CloudDone> CloudAuthority::DeleteAllItems(const AccessClaims& caller, const std::string& playerId) {
    if (auto refused = CheckPlayer(caller, playerId)) return *refused;
    if (!store_.DeleteItems(playerId)) return StoreFailure("item deletion");
    Log::Info("[Cloud] deleted every item of player {}", playerId);
    return CloudDone{};
}

CloudOutcome<CloudDone> CloudAuthority::DeleteAccount(const AccessClaims& caller, const std::string& playerId) {
    if (auto refused = CheckPlayer(caller, playerId)) return *refused;
    if (!store_.DeletePlayer(playerId)) return StoreFailure("account deletion");
    Log::Info("[Cloud] deleted the account of player {}", playerId);
    return CloudDone{};
}

} // namespace platform::cloud
