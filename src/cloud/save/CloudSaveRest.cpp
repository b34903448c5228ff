/*
 * Turns a list of items into one authorised JSON request and sorts the answer into a conflict, a
 * map of new locks or an error text. The body and the request come from static helpers that get
 * the backend passed in, so the coroutine can go on after its own object is gone. Each send builds
 * its request afresh from the backend's current token.
 */
#include "cloud/save/CloudSaveRest.h"

#include "platform/cloud_backend/CloudError.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/net/HttpAsync.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/json/JsonText.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Cloud {

namespace {

constexpr size_t kTruncateAt = 200;
constexpr int kConflictStatus = 409;

// A missing or null member gives an empty string, a string comes back without quotes and anything
// else as its JSON text, so a lock sent as the number 12 becomes "12".
std::string TextOf(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Maps each key in the answer to its new lock. An answer that is no JSON object throws, which
// PostBatchAsync turns into an error text. A missing results array gives an empty map, entries
// without a key or a lock are skipped, and for a repeated key the last lock wins.
std::map<std::string, std::string> ReadLocks(const std::string& answer) {
    std::map<std::string, std::string> locks;
    const auto json = platform::json::ParseJsonOrThrow(answer);
    if (!json.is_object()) throw std::runtime_error("expected an object");
    const auto results = json.find("results");
    if (results == json.end() || !results->is_array()) return locks;
    for (const auto& element : *results) {
        if (!element.is_object()) continue;
        const std::string key = TextOf(element, "key");
        const std::string lock = TextOf(element, "writeLock");
        if (!key.empty() && !lock.empty()) locks[key] = lock;
    }
    return locks;
}

constexpr int kUnauthorizedStatus = 401;

// Status 401 alone is not enough: the body must also carry the backend's expired-token code, so
// other refusals do not cause a refresh and a second send.
bool IsExpiredToken(const platform::net::HttpResponse& response) {
    if (response.error != platform::net::HttpError::None || response.status != kUnauthorizedStatus) return false;
    const auto body = platform::json::ParseJson(response.BodyText());
    if (!body || !body->is_object()) return false;
    const auto code = body->find("code");
    return code != body->end() && code->is_number_integer() &&
           code->get<int>() == platform::cloud::CloudErrorCode::kAccessTokenExpired;
}

} // namespace

CloudSaveRest::CloudSaveRest(platform::cloud::ICloudBackend& backend) : backend_(backend) {}

std::string CloudSaveRest::Truncate(std::string_view text) {
    // Text of exactly 200 passes whole; at 201 the first 200 are kept and the mark is added on
    // top.
    if (text.size() <= kTruncateAt) return std::string(text);
    return std::string(text.substr(0, kTruncateAt)) + "\u2026";
}

std::string CloudSaveRest::BodyFor(const std::vector<Item>& items) {
    auto data = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        nlohmann::ordered_json entry{{"key", item.key}, {"value", item.value}};
        // The member is left out rather than sent as null, since its absence is what makes the
        // write unconditional.
        if (item.writeLock) entry["writeLock"] = *item.writeLock;
        data.push_back(std::move(entry));
    }
    return nlohmann::ordered_json{{"data", std::move(data)}}.dump();
}

std::string CloudSaveRest::Url(platform::cloud::ICloudBackend& backend) {
    return backend.cloudSaveEndpoint() + "/v1/data/projects/" + backend.projectId() + "/players/" + backend.playerId() +
           "/item-batch";
}

platform::net::HttpRequest CloudSaveRest::RequestFor(platform::cloud::ICloudBackend& backend, const std::vector<Item>& items) {
    platform::net::HttpRequest request;
    request.method = platform::net::HttpMethod::Post;
    request.url = Url(backend);
    request.SetBody(BodyFor(items));
    request.headers.Set("Content-Type", "application/json");
    request.headers.Set("authorization", "Bearer " + backend.accessToken());
    request.timeout = std::chrono::milliseconds(30000);
    return request;
}

task::Task<CloudSaveRest::Result> CloudSaveRest::PostBatchAsync(std::vector<Item> items,
                                                               task::CancellationToken cancellation) {
    // Callers make this object for one call and let it go while the call
    // waits: past the first wait only the backend, held here, is used.
    platform::cloud::ICloudBackend& backend = backend_;
    platform::net::HttpResponse response =
        co_await platform::net::SendAsync(backend.restClient(), RequestFor(backend, items), cancellation);
    // A plain condition, not a loop: if the second send is answered with an expired token too,
    // that answer is reported like any other failure.
    if (IsExpiredToken(response) && backend.isSignedIn()) {
        // An access token lives an hour: once a fresh one, then the same batch again.
        bool refreshed = false;
        // A failed refresh is swallowed unless the caller has cancelled, so the first answer then
        // goes through the checks below.
        try {
            co_await backend.RefreshAccessTokenAsync();
            refreshed = backend.isSignedIn();
        } catch (...) {
            // The expired answer stands; the next upload tries again.
            if (cancellation.IsCancellationRequested()) throw;
        }
        // The request has to be rebuilt here, because the first one carries the old token in its
        // header.
        if (refreshed) response = co_await platform::net::SendAsync(backend.restClient(), RequestFor(backend, items), cancellation);
    }
    Result result;
    result.status = response.status;
    const std::string answer = response.BodyText();
    // Handled before the general failure path, so a conflict comes back with neither locks nor an
    // error text.
    if (response.error == platform::net::HttpError::None && response.status == kConflictStatus) {
        result.conflict = true;
        co_return result;
    }
    if (response.ok()) {
        try {
            result.locks = ReadLocks(answer);
        } catch (const std::exception& error) {
            // The status still shows success here: the backend accepted the batch, but the new
            // locks are unknown and stay absent.
            result.error = fmt::format("answer not understood: {} {}", error.what(), Truncate(answer));
        }
        co_return result;
    }
    // A server refusal such as status 500 is labelled "ProtocolError", while a transport failure
    // carries the name of its own error.
    const std::string_view category =
        response.error == platform::net::HttpError::None ? "ProtocolError" : platform::net::ToString(response.error);
    result.error = fmt::format("{} {} {}", category, response.errorMessage, Truncate(answer));
    co_return result;
}

} // namespace Orchardy::Scripts::Cloud
