/*
 * Gives the game its cloud calls as coroutines and turns them into REST requests sent through a
 * switchable HTTP client. The calls build on each other: initialise with an environment, sign in,
 * then use scripts and items. RunSignIn fetches tokens and Adopt makes them current; Call attaches
 * the access token to each player request and renews it once if the server says it has expired. A
 * frame callback also renews it ahead of time. Coroutines can outlive the object, so they hold a
 * copy of alive_ and check it after a wait before touching members.
 */
#include "platform/cloud_backend/CloudBackend.h"

#include "platform/cloud_backend/AccessToken.h"
#include "platform/cloud_backend/CloudAuthority.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/FaultSwitchHttpClient.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "platform/net/HttpAsync.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::cloud {

namespace {

using Json = nlohmann::json;
using net::HttpMethod;

// A backend closes only as the process ends: the requests still on their way
// were given up by the quit, which is a cancellation, not a failure.
[[noreturn]] void ThrowClosed() { throw task::OperationCanceledException(); }
// A background refresh that failed is tried again after this long.
constexpr double kRefreshRetrySeconds = 30;

// Settles on the most exact description available: the transport error if no answer came, else the
// HTTP status, else the code and message in the JSON body. A 503 with a plain text body, for
// example, stays "HTTP 503" with the code derived from that status.
CloudError ErrorFrom(const net::HttpResponse& r) {
    if (r.error != net::HttpError::None)
        return CloudError{CloudErrorCode::kNetworkFailure, fmt::format("{} {}", net::ToString(r.error), r.errorMessage), {}};
    CloudError error{CloudErrorCode::ForHttpStatus(r.status), fmt::format("HTTP {}", r.status), {}};
    auto body = json::ParseJson(r.BodyText());
    if (!body || !body->is_object()) return error;
    if (auto it = body->find("code"); it != body->end() && it->is_number_integer()) error.code = it->get<int>();
    if (auto it = body->find("message"); it != body->end() && it->is_string()) error.message = it->get<std::string>();
    // For a refused batch write these entries name each key and the lock the server holds, which
    // lets the caller reload and retry just those.
    if (auto it = body->find("details"); it != body->end() && it->is_array()) {
        for (const auto& d : *it) {
            if (!d.is_object()) continue;
            error.conflicts.push_back(CloudWriteConflict{d.value("key", std::string()), d.value("existingWriteLock", std::string())});
        }
    }
    return error;
}

[[noreturn]] void ThrowNotUnderstood(const std::string& what) {
    throw CloudException(CloudErrorCode::kUnknown, "answer not understood: " + what);
}

Json ParseObject(const std::string& text, const char* what) {
    auto value = json::ParseJson(text);
    if (!value || !value->is_object()) ThrowNotUnderstood(what);
    return std::move(*value);
}

// A missing member and one of another type both give "", so callers need to test only for empty.
std::string StringMember(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Trailing slashes are cut from the endpoint because each request path starts with its own;
// "host/" and "host" then give the same URLs.
CloudBackend::CloudBackend(FrameLoop& loop, net::IHttpClient& transport, CloudClientOptions options)
    : loop_(loop),
      endpoint_(std::move(options.endpoint)),
      projectId_(std::move(options.projectId)),
      cache_(std::move(options.sessionFile)),
      signedInSubject_(std::make_unique<rx::Subject<rx::Unit>>()),
      alive_(std::make_shared<bool>(true)),
      switch_(std::make_unique<FaultSwitchHttpClient>(loop, transport)) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
    switch_->SetLatencyMs(options.latencyMs);
    tick_ = loop_.Add(FramePhase::Update, [this] { CheckRefresh(); });
}

// The flag is cleared first, so a coroutine that resumes from here on finds it false through its
// own copy. The frame callback captures this object and has to go before the members it uses.
CloudBackend::~CloudBackend() {
    *alive_ = false;
    tick_.Reset();
    switch_.reset();
}

net::IHttpClient& CloudBackend::restClient() { return *switch_; }
void CloudBackend::SetFaults(const CloudFaults& faults) { switch_->SetFaults(faults); }
const CloudFaults& CloudBackend::faults() const { return switch_->faults(); }

rx::Observable<rx::Unit> CloudBackend::signedInRx() const { return signedInSubject_->AsObservable(); }

// False before initialisation, since the environment is part of the key under which the session is
// stored.
bool CloudBackend::sessionTokenExists() const {
    return initialized_ && !cache_.Get(environment_, profile_).empty();
}

// Asking again for the same environment does nothing; asking for another one throws, as the
// environment is fixed once set.
task::Task<void> CloudBackend::InitializeAsync(std::string environment) {
    auto alive = alive_;
    if (!CloudAuthority::IsValidEnvironment(environment))
        throw CloudException(CloudErrorCode::kInvalidArgument, "'" + environment + "' is not an environment name");
    if (initialized_ && environment_ == environment) co_return;
    if (initialized_)
        throw CloudException(CloudErrorCode::kInvalidArgument, "services already initialised for '" + environment_ + "'");
    co_await task::NextFrame(task::CancellationToken::None(), &loop_);
    if (!*alive) ThrowClosed();
    // Checked again because another call may have finished during the wait. If calls for "dev" and
    // "test" start together, the first to resume wins and the other throws here.
    if (initialized_ && environment_ != environment)
        throw CloudException(CloudErrorCode::kInvalidArgument, "services already initialised for '" + environment_ + "'");
    environment_ = environment;
    initialized_ = true;
}

// Refused while signed in because Adopt and SignOut store and erase the session under the current
// profile, which must stay the one that was signed in. A sign-in still on its way does not block
// the switch; RunSignIn handles that case.
bool CloudBackend::SwitchProfile(const std::string& profile) {
    if (signedIn_) {
        Log::Warning("[Cloud] profile switch refused while signed in");
        return false;
    }
    if (!CloudAuthority::IsValidEnvironment(profile)) {
        Log::Warning("[Cloud] profile switch refused: '{}' is not a profile name", profile);
        return false;
    }
    profile_ = profile;
    return true;
}

// Not a coroutine itself, so the error is returned inside a task and reaches the caller at the
// await, like the errors of RunSignIn.
task::Task<void> CloudBackend::SignInAnonymouslyAsync() {
    if (!initialized_)
        return task::FromException<void>(std::make_exception_ptr(
            CloudAuthException(CloudErrorCode::kNotInitialized, "cloud services are not initialised")));
    if (signedIn_) return task::CompletedTask();
    // Callers during a running sign-in share its task. Two separate requests without a stored
    // session would create two players.
    if (signIn_.valid() && !signIn_.IsCompleted()) return signIn_;
    signIn_ = RunSignIn(environment_, profile_, false);
    return signIn_;
}

task::Task<void> CloudBackend::RefreshAccessTokenAsync() {
    if (!signedIn_)
        return task::FromException<void>(std::make_exception_ptr(CloudException(CloudErrorCode::kNotSignedIn, "not signed in to the cloud")));
    return RefreshAsync();
}

// Several calls can find the token expired at the same moment; they all wait for one renewal
// instead of each starting their own.
task::Task<void> CloudBackend::RefreshAsync() {
    if (refresh_.valid() && !refresh_.IsCompleted()) return refresh_;
    refresh_ = RunSignIn(environment_, profile_, true);
    return refresh_;
}

// Signs in with the stored session, or as a new anonymous player if there is none. With
// refreshOnly it never creates a player and fails without a stored session. Environment and
// profile are copies, so the result can be compared with the current ones after the wait.
task::Task<void> CloudBackend::RunSignIn(std::string environment, std::string profile, bool refreshOnly) {
    auto alive = alive_;
    const std::string stored = cache_.Get(environment, profile);
    if (refreshOnly && stored.empty())
        throw CloudAuthException(CloudErrorCode::kInvalidSessionToken, "no stored session to renew the access token with");
    Json body = Json::object();
    body["environment"] = environment;
    if (!stored.empty()) body["sessionToken"] = stored;
    const char* path = stored.empty() ? "/v1/auth/anonymous" : "/v1/auth/session";
    net::HttpResponse r = co_await net::SendAsync(*switch_, MakeRequest(HttpMethod::Post, path, json::DumpJson(body), {}));
    if (!*alive) ThrowClosed();
    if (!r.ok()) {
        CloudError error = ErrorFrom(r);
        if (error.code == CloudErrorCode::kInvalidSessionToken && !stored.empty()) {
            // The server has forgotten the session: the next sign-in starts a new player.
            cache_.Erase(environment, profile);
            // The stored token is already erased, so only the signed-in state is left to clear.
            if (refreshOnly) SignOut(false);
        }
        throw CloudAuthException(std::move(error));
    }
    Json answer = ParseObject(r.BodyText(), "sign-in");
    const std::string player = StringMember(answer, "playerId");
    const std::string idToken = StringMember(answer, "idToken");
    const std::string sessionToken = StringMember(answer, "sessionToken");
    Log::AddSecret(idToken);
    Log::AddSecret(sessionToken);
    if (player.empty() || idToken.empty() || sessionToken.empty())
        throw CloudAuthException(CloudErrorCode::kUnknown, "sign-in answer without player or tokens");
    if (environment != environment_ || profile != profile_) {
        cache_.Put(environment, profile, sessionToken); // the caller moved on; keep the session for later
        co_return;
    }
    if (refreshOnly && (!signedIn_ || player != playerId_)) co_return; // signed out or swapped meanwhile
    Adopt(player, idToken, sessionToken);
}

// Takes over a session obtained elsewhere, such as the one a resolveDevice answer carries for
// another player. The player id is read from the token itself, and unusable tokens throw before
// any state changes.
void CloudBackend::ProcessAuthenticationTokens(const std::string& idToken, const std::string& sessionToken) {
    Log::AddSecret(idToken);
    Log::AddSecret(sessionToken);
    auto claims = AccessToken::ReadUnverified(idToken);
    if (!claims || claims->playerId.empty() || sessionToken.empty())
        throw CloudAuthException(CloudErrorCode::kInvalidAccessToken, "the id token or session token cannot be used");
    Adopt(claims->playerId, idToken, sessionToken);
}

// Replaces the current player and tokens in one step and stores the session for the next start.
// Subscribers are told last, so they already see the new state; they are told after a renewal too,
// not just a first sign-in.
void CloudBackend::Adopt(const std::string& playerId, const std::string& idToken, const std::string& sessionToken) {
    cache_.Put(environment_, profile_, sessionToken);
    accessToken_ = idToken;
    playerId_ = playerId;
    signedIn_ = true;
    // Zero means no renewal is planned. It stays so if the claims cannot be read, and then only an
    // expired-token answer in Call brings a new token.
    refreshAt_ = 0;
    if (auto claims = AccessToken::ReadUnverified(idToken)) {
        Log::AddSecret(claims->sessionId);
        // Renew ahead of expiry, so the token the game reads for its own
        // uploads is always good.
        const double lifetime = static_cast<double>(claims->expiresAt - claims->issuedAt);
        // Renews 300 seconds before expiry, or a fifth of the lifetime if that is less: a 3600
        // second token after 3300 seconds, a 600 second token after 480.
        if (lifetime > 0) refreshAt_ = loop_.realtimeSinceStartup() + lifetime - std::min(300.0, lifetime / 5);
    }
    Log::Info("[Cloud] signed in as player {} ({}/{})", playerId_, environment_, profile_);
    signedInSubject_->OnNext(rx::Unit{});
}

// Changes local state only and sends nothing to the server. Without clearCredentials the stored
// session stays, so the next sign-in returns to the same player.
void CloudBackend::SignOut(bool clearCredentials) {
    signedIn_ = false;
    accessToken_.clear();
    playerId_.clear();
    refreshAt_ = 0;
    if (clearCredentials) cache_.Erase(environment_, profile_);
}

void CloudBackend::CheckRefresh() {
    if (!signedIn_ || refreshAt_ <= 0 || loop_.realtimeSinceStartup() < refreshAt_) return;
    // Cleared before the start, so the following frames do not launch another renewal. Adopt or
    // the failure path below sets the next time.
    refreshAt_ = 0;
    task::Forget(RefreshInBackground());
}

task::Task<void> CloudBackend::RefreshInBackground() {
    auto alive = alive_;
    try {
        co_await RefreshAsync();
    } catch (const CloudException& e) {
        if (!*alive) co_return;
        Log::Warning("[Cloud] access token renewal failed: {} {}", e.code(), e.what());
        // Plans a retry only while still signed in and with no newer time set. A failure at second
        // 100 is tried again at 130, but a session the server has forgotten was signed out by
        // RunSignIn and is left alone.
        if (signedIn_ && refreshAt_ <= 0) refreshAt_ = loop_.realtimeSinceStartup() + kRefreshRetrySeconds;
    }
}

// Sign-in passes an empty bearer and so sends no authorization header. A content type is set only
// when there is a body.
net::HttpRequest CloudBackend::MakeRequest(HttpMethod method, const std::string& path, const std::string& body,
                                           const std::string& bearer) const {
    net::HttpRequest request;
    request.method = method;
    request.url = endpoint_ + path;
    if (!body.empty()) {
        request.headers.Set("Content-Type", "application/json");
        request.SetBody(body);
    }
    if (!bearer.empty()) request.headers.Set("authorization", "Bearer " + bearer);
    request.timeout = std::chrono::seconds(30);
    return request;
}

std::string CloudBackend::PlayerPath() const { return "/v1/data/projects/" + projectId_ + "/players/" + playerId_; }

// Sends a request as the signed-in player and returns the body, or throws the server's error. Path
// and body are held by value because they are needed again after the waits.
task::Task<std::string> CloudBackend::Call(HttpMethod method, std::string path, std::string body) {
    auto alive = alive_;
    if (!signedIn_) throw CloudException(CloudErrorCode::kNotSignedIn, "not signed in to the cloud");
    net::HttpResponse r = co_await net::SendAsync(*switch_, MakeRequest(method, path, body, accessToken_));
    if (!*alive) ThrowClosed();
    if (r.ok()) co_return r.BodyText();
    CloudError error = ErrorFrom(r);
    if (error.code == CloudErrorCode::kAccessTokenExpired && signedIn_) {
        // Once: a fresh token, then the same request again.
        co_await RefreshAsync();
        if (!*alive) ThrowClosed();
        // Reads accessToken_ anew, so the repeat carries the renewed token. A second expiry is
        // thrown like any other error, and if the renewal itself fails, its error leaves here
        // instead.
        r = co_await net::SendAsync(*switch_, MakeRequest(method, path, body, accessToken_));
        if (!*alive) ThrowClosed();
        if (r.ok()) co_return r.BodyText();
        error = ErrorFrom(r);
    }
    CloudException::Throw(std::move(error));
}

task::Task<std::string> CloudBackend::CallScriptAsync(std::string name, std::map<std::string, std::string> args) {
    // The name becomes part of the URL path, so it must follow the key rules.
    if (!CloudAuthority::IsValidKey(name)) throw CloudException(CloudErrorCode::kInvalidArgument, "invalid script name");
    Json params = Json::object();
    for (const auto& [k, v] : args) params[k] = v;
    Json body = Json::object();
    body["params"] = std::move(params);
    std::string answer = co_await Call(HttpMethod::Post, "/v1/projects/" + projectId_ + "/scripts/" + name, json::DumpJson(body));
    co_return answer;
}

task::Task<std::map<std::string, CloudItem>> CloudBackend::LoadItemsAsync(std::vector<std::string> keys) {
    std::string list;
    for (const auto& key : keys) {
        // Key names are the URL-safe characters only, so the list needs no escaping.
        if (!CloudAuthority::IsValidKey(key)) throw CloudException(CloudErrorCode::kInvalidArgument, "invalid key name");
        list += (list.empty() ? "" : ",") + key;
    }
    std::map<std::string, CloudItem> items;
    // Returns before Call, so an empty request needs neither the network nor a sign-in.
    if (keys.empty()) co_return items;
    const std::string text = co_await Call(HttpMethod::Get, PlayerPath() + "/items?keys=" + list, {});
    Json answer = ParseObject(text, "item load");
    auto results = answer.find("results");
    if (results == answer.end() || !results->is_array()) ThrowNotUnderstood("item load without results");
    for (const auto& entry : *results) {
        if (!entry.is_object()) continue;
        // The value is turned back into JSON text, the form in which CloudItem carries it; an
        // entry without a value gives "null". Keys the server did not return are simply absent
        // from the map.
        CloudItem item{StringMember(entry, "key"), json::DumpJson(entry.value("value", Json())), StringMember(entry, "writeLock")};
        if (!item.key.empty()) items[item.key] = std::move(item);
    }
    co_return items;
}

// Parses every value before sending, so one bad value stops the whole batch locally. The result
// maps each written key to its new lock, which the caller needs for its next guarded write.
task::Task<std::map<std::string, std::string>> CloudBackend::SaveItemsAsync(std::vector<CloudWriteItem> items) {
    Json data = Json::array();
    for (const auto& item : items) {
        auto value = json::ParseJson(item.valueJson);
        if (!value) throw CloudException(CloudErrorCode::kInvalidArgument, "value of '" + item.key + "' is not JSON");
        Json entry = Json::object();
        entry["key"] = item.key;
        entry["value"] = std::move(*value);
        // An absent lock is left out and means an unconditional write, whereas an empty one is
        // sent and means the item must not exist yet.
        if (item.writeLock) entry["writeLock"] = *item.writeLock;
        data.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["data"] = std::move(data);
    const std::string text = co_await Call(HttpMethod::Post, PlayerPath() + "/item-batch", json::DumpJson(body));
    Json answer = ParseObject(text, "item write");
    std::map<std::string, std::string> locks;
    if (auto results = answer.find("results"); results != answer.end() && results->is_array()) {
        for (const auto& entry : *results)
            if (entry.is_object()) locks[StringMember(entry, "key")] = StringMember(entry, "writeLock");
    }
    co_return locks;
}

task::Task<void> CloudBackend::DeleteAllItemsAsync() {
    co_await Call(HttpMethod::Delete, PlayerPath() + "/items", {});
}

task::Task<void> CloudBackend::DeleteAccountAsync() {
    auto alive = alive_;
    // Copied because playerId_ may change while the request is on its way.
    const std::string player = playerId_;
    co_await Call(HttpMethod::Delete, "/v1/projects/" + projectId_ + "/players/" + player, {});
    if (!*alive) co_return;
    Log::Info("[Cloud] account of player {} deleted", player);
    // Signs out only if that player is still the current one. The stored session is erased as
    // well, since it ended with the account.
    if (playerId_ == player) SignOut(true);
}

} // namespace platform::cloud
