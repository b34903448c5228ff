/*
 * Keeps session tokens in a map keyed by environment and profile, and mirrors that map to a JSON
 * file. The constructor reads the file once; lookups are then answered from memory, while each
 * Put, and each Erase that removes something, rewrites the whole file. Load and Save share one
 * layout, an object under "sessions" that maps slot to token, so the two must change together.
 */
#include "platform/cloud_backend/SessionCache.h"

#include "platform/cloud_backend/SecretFile.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform::cloud {

SessionCache::SessionCache(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::string SessionCache::Slot(const std::string& environment, const std::string& profile) {
    return environment + "/" + profile;
}

std::string SessionCache::Get(const std::string& environment, const std::string& profile) const {
    auto it = tokens_.find(Slot(environment, profile));
    // An unknown slot gives an empty string, which a caller cannot tell from a stored empty token.
    return it == tokens_.end() ? std::string() : it->second;
}

void SessionCache::Put(const std::string& environment, const std::string& profile, const std::string& sessionToken) {
    // Comes before Save, so the token is already registered when a failed write logs its warning.
    Log::AddSecret(sessionToken);
    tokens_[Slot(environment, profile)] = sessionToken;
    Save();
}

void SessionCache::Erase(const std::string& environment, const std::string& profile) {
    if (tokens_.erase(Slot(environment, profile)) > 0) Save();
}

void SessionCache::Load() {
    if (file_.empty()) return;
    std::string error;
    auto text = SecretFile::Read(file_, &error);
    if (!text) {
        // Without the file the next sign-in makes a new player; the device
        // binding leads the game back to the old one.
        if (!error.empty()) Log::Warning("[Cloud] stored sessions not used: {}", error);
        return;
    }
    auto root = json::ParseJson(*text, &error);
    const nlohmann::json* sessions = nullptr;
    if (root && root->is_object()) {
        auto it = root->find("sessions");
        if (it != root->end() && it->is_object()) sessions = &*it;
    }
    if (!sessions) {
        Log::Warning("[Cloud] stored sessions in {} are unreadable and were dropped", file_.string());
        return;
    }
    for (const auto& [slot, token] : sessions->items()) {
        // An entry that is not a string is skipped alone; the other sessions still load.
        if (!token.is_string()) continue;
        Log::AddSecret(token.get<std::string>());
        tokens_[slot] = token.get<std::string>();
    }
}

void SessionCache::Save() const {
    if (file_.empty()) return;
    nlohmann::json root = {{"sessions", nlohmann::json::object()}};
    for (const auto& [slot, token] : tokens_) root["sessions"][slot] = token;
    std::string error;
    // A failed write is only logged: the map keeps the change for this run.
    if (!SecretFile::Write(file_, json::DumpJson(root, 2), &error))
        Log::Warning("[Cloud] could not store the session: {}", error);
}

} // namespace platform::cloud
