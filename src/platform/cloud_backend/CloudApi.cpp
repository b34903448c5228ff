/*
 * Turns an HTTP-style request into a call on the cloud authority and the outcome back into a
 * status and JSON body. Handle splits the path, matches it against a fixed set of routes, and
 * serves the two sign-in routes first because their callers have no access token yet. The other
 * routes pass a project check and then bearer authentication before their method and body are
 * looked at. The helpers above it parse input into optionals, where an empty one leads to an error
 * answer, and shape results and errors into JSON.
 */
#include "platform/cloud_backend/CloudApi.h"

#include "platform/cloud_backend/CloudAuthority.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace platform::cloud {

namespace {

using Json = nlohmann::json;

// Empty segments are dropped, so "/v1//auth/" gives v1 and auth. The loop ends because the last
// pass moves start to one past the path's size.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

ApiResponse ErrorAnswer(const CloudError& error) {
    Json body = {{"code", error.code}, {"message", error.message}};
    // Clients find "details" just when the error lists conflicts; other errors carry code and
    // message alone.
    if (!error.conflicts.empty()) {
        Json details = Json::array();
        for (const auto& c : error.conflicts) details.push_back({{"key", c.key}, {"existingWriteLock", c.existingWriteLock}});
        body["details"] = std::move(details);
    }
    return ApiResponse{CloudErrorCode::HttpStatusFor(error.code), json::DumpJson(body)};
}

ApiResponse ErrorAnswer(int code, std::string message) { return ErrorAnswer(CloudError{code, std::move(message), {}}); }

ApiResponse JsonAnswer(int status, const Json& body) { return ApiResponse{status, json::DumpJson(body)}; }

ApiResponse SignInAnswer(const CloudOutcome<CloudSignIn>& outcome) {
    if (!outcome) return ErrorAnswer(outcome.error());
    const auto& s = outcome.value();
    return JsonAnswer(200, {{"playerId", s.playerId}, {"idToken", s.idToken}, {"sessionToken", s.sessionToken},
                      {"expiresIn", s.expiresIn}});
}

std::optional<Json> ObjectBody(const std::string& body) {
    auto value = json::ParseJson(body);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// A missing member and one of another type both read as an empty string, which Handle passes on
// for the authority to judge.
std::string StringMember(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The scheme is matched without regard to case, as HTTP asks. A header of just "Bearer " has the
// scheme's own 7 characters and is refused, so a returned token has at least one character.
std::optional<std::string> BearerToken(const std::string& header) {
    constexpr std::string_view scheme = "bearer ";
    if (header.size() <= scheme.size()) return std::nullopt;
    // tolower is undefined for most negative values, so the character goes through unsigned char
    // first.
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != scheme[i]) return std::nullopt;
    return header.substr(scheme.size());
}

// Collects names from each keys= pair in order, keeping duplicates and skipping empty names:
// "keys=a,,b&x=1&keys=c" gives a, b and c.
std::vector<std::string> KeysFromQuery(const std::string& query) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string_view pair(query.data() + start, end - start);
        if (pair.substr(0, 5) == "keys=") {
            std::string_view list = pair.substr(5);
            size_t from = 0;
            while (from <= list.size()) {
                size_t comma = list.find(',', from);
                if (comma == std::string_view::npos) comma = list.size();
                if (comma > from) keys.emplace_back(list.substr(from, comma - from));
                from = comma + 1;
            }
        }
        start = end + 1;
    }
    return keys;
}

// Loading and saving share this answer. A save passes withValues false and so gets back keys and
// write locks without the values.
ApiResponse ItemsAnswer(const CloudOutcome<std::vector<CloudItem>>& outcome, bool withValues) {
    if (!outcome) return ErrorAnswer(outcome.error());
    Json results = Json::array();
    for (const auto& item : outcome.value()) {
        Json entry = {{"key", item.key}};
        // A stored value that is not JSON (a damaged store, a hand-written row)
        // goes out verbatim as a string, so the client can still keep it aside.
        if (withValues) entry["value"] = json::ParseJson(item.valueJson).value_or(Json(item.valueJson));
        entry["writeLock"] = item.writeLock;
        results.push_back(std::move(entry));
    }
    return JsonAnswer(200, {{"results", std::move(results)}});
}

// One malformed entry refuses the whole batch, so SaveItems gets either the full list or no call.
// A JSON null is accepted as a value, a missing value is not. The value is kept as JSON text, so
// the number 5 becomes "5".
std::optional<std::vector<CloudWriteItem>> BatchFrom(const Json& body) {
    auto data = body.find("data");
    if (data == body.end() || !data->is_array()) return std::nullopt;
    std::vector<CloudWriteItem> items;
    for (const auto& entry : *data) {
        if (!entry.is_object()) return std::nullopt;
        auto key = entry.find("key");
        auto value = entry.find("value");
        auto lock = entry.find("writeLock");
        if (key == entry.end() || !key->is_string() || value == entry.end()) return std::nullopt;
        CloudWriteItem item{key->get<std::string>(), json::DumpJson(*value), std::nullopt};
        // A missing or null writeLock leaves the item's lock unset, which stays distinct from a
        // lock that is an empty string.
        if (lock != entry.end() && !lock->is_null()) {
            if (!lock->is_string()) return std::nullopt;
            item.writeLock = lock->get<std::string>();
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Absent or null params give an empty map, while an empty optional means a bad request. Values
// must already be strings: "5" passes, 5 does not.
std::optional<std::map<std::string, std::string>> ParamsFrom(const Json& body) {
    std::map<std::string, std::string> params;
    auto it = body.find("params");
    if (it == body.end() || it->is_null()) return params;
    if (!it->is_object()) return std::nullopt;
    for (const auto& [name, value] : it->items()) {
        if (!value.is_string()) return std::nullopt;
        params[name] = value.get<std::string>();
    }
    return params;
}

} // namespace

ApiResponse CloudApi::Handle(const ApiRequest& request) {
    const auto seg = Segments(request.path);
    const std::string& method = request.method;
    // A null entry matches whatever segment stands there. The length test comes first to keep
    // seg[i] in range, and the last one refuses longer paths.
    auto is = [&](std::initializer_list<const char*> fixed) {
        if (seg.size() < fixed.size()) return false;
        size_t i = 0;
        for (const char* part : fixed) {
            if (part && seg[i] != part) return false;
            ++i;
        }
        return seg.size() == fixed.size();
    };
    auto wrongMethod = [] { return ErrorAnswer(CloudErrorCode::kInvalidArgument, "method not allowed here"); };

    if (is({"v1", "auth", "anonymous"}) || is({"v1", "auth", "session"})) {
        if (method != "POST") return wrongMethod();
        auto body = ObjectBody(request.body);
        if (!body) return ErrorAnswer(CloudErrorCode::kInvalidArgument, "body must be a JSON object");
        const std::string environment = StringMember(*body, "environment");
        if (seg[2] == "anonymous") return SignInAnswer(authority_.SignInAnonymously(environment));
        return SignInAnswer(authority_.RestoreSession(environment, StringMember(*body, "sessionToken")));
    }

    const bool script = is({"v1", "projects", nullptr, "scripts", nullptr});
    const bool items = is({"v1", "data", "projects", nullptr, "players", nullptr, "items"});
    const bool batch = is({"v1", "data", "projects", nullptr, "players", nullptr, "item-batch"});
    const bool account = is({"v1", "projects", nullptr, "players", nullptr});
    if (!script && !items && !batch && !account) return ErrorAnswer(CloudErrorCode::kNotFound, "no such endpoint");
    // The project sits at index 3 in the /v1/data/projects routes and at index 2 in the shorter
    // ones. Both indexes exist because one of the routes above has matched.
    const std::string& project = seg[2] == "projects" ? seg[3] : seg[2];
    if (project != authority_.projectId()) return ErrorAnswer(CloudErrorCode::kNotFound, "no such project");

    auto token = BearerToken(request.authorization);
    if (!token) return ErrorAnswer(CloudErrorCode::kInvalidAccessToken, "a bearer access token is required");
    auto caller = authority_.Authenticate(*token);
    if (!caller) return ErrorAnswer(caller.error());

    if (script) {
        if (method != "POST") return wrongMethod();
        auto body = ObjectBody(request.body);
        auto params = body ? ParamsFrom(*body) : std::nullopt;
        if (!params) return ErrorAnswer(CloudErrorCode::kInvalidArgument, "params must be an object of strings");
        auto answer = authority_.CallScript(caller.value(), seg[4], *params);
        if (!answer) return ErrorAnswer(answer.error());
        // The script's answer goes out as the body unchanged, neither parsed nor wrapped.
        return ApiResponse{200, answer.value()};
    }
    if (account) {
        if (method != "DELETE") return wrongMethod();
        auto done = authority_.DeleteAccount(caller.value(), seg[4]);
        return done ? ApiResponse{204, {}} : ErrorAnswer(done.error());
    }
    // Two routes remain, both of seven segments with the player at index 5.
    const std::string& player = seg[5];
    if (items && method == "GET")
        return ItemsAnswer(authority_.LoadItems(caller.value(), player, KeysFromQuery(request.query)), true);
    if (items && method == "DELETE") {
        auto done = authority_.DeleteAllItems(caller.value(), player);
        return done ? ApiResponse{204, {}} : ErrorAnswer(done.error());
    }
    if (batch && method == "POST") {
        auto body = ObjectBody(request.body);
        auto writes = body ? BatchFrom(*body) : std::nullopt;
        if (!writes) return ErrorAnswer(CloudErrorCode::kInvalidArgument, "data must be an array of {key, value, writeLock}");
        return ItemsAnswer(authority_.SaveItems(caller.value(), player, *writes), false);
    }
    // Reached when an item route is called with a method it does not serve.
    return wrongMethod();
}

} // namespace platform::cloud
