/*
 * Works on the names of remote catalogue hash files, which have the form catalog_<version>.hash.
 * One function takes the version out of an address; the other searches the content settings JSON
 * for the remote hash address and checks that it ends in the name expected for the app version.
 * Both are pure text checks that open no file and contact no server.
 */
#include "data/download/CatalogNamePolicy.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {
namespace {

constexpr std::string_view kPrefix = "catalog_";
constexpr std::string_view kSuffix = ".hash";

bool EndsWith(std::string_view text, std::string_view tail) {
    // The length test comes first because the subtraction is unsigned: a 3-character text with a
    // 5-character tail would wrap to a huge position and make substr throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The "id" of the first object anywhere in the document whose "key" is the remote hash key.
std::optional<std::string> FindRemoteHashId(const nlohmann::json& node) {
    if (node.is_object()) {
        auto key = node.find("key");
        auto id = node.find("id");
        if (key != node.end() && key->is_string() && *key == CatalogNamePolicy::REMOTE_HASH_KEY &&
            id != node.end() && id->is_string())
            return id->get<std::string>();
    }
    // Ends the recursion at plain values. Iterating over a number or string in this JSON library
    // yields the value itself, so without this line the search would call itself endlessly.
    if (!node.is_structured()) return std::nullopt;
    for (const auto& child : node)
        if (auto found = FindRemoteHashId(child)) return found;
    return std::nullopt;
}

} // namespace

std::optional<std::string> CatalogNamePolicy::VersionFromHashUrl(std::string_view url) {
    if (url.empty() || !EndsWith(url, kSuffix)) return std::nullopt;
    // The version is never a folder: look only in the last path segment.
    const size_t slash = url.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const size_t start = name.find(kPrefix);
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view version = name.substr(start + kPrefix.size());
    // The suffix is still attached here, so an empty version shows as exactly ".hash".
    // "catalog_.hash" gives none, while "catalog_1.2.hash" leaves "1.2.hash" and then "1.2".
    if (version.size() <= kSuffix.size()) return std::nullopt;
    version.remove_suffix(kSuffix.size());
    return std::string(version);
}

bool CatalogNamePolicy::IsMismatch(std::string_view settingsJsonText, std::string_view bundleVersion,
                                   std::optional<std::string>& reason) {
    // Cleared first, so a match leaves no reason from an earlier call behind.
    reason.reset();
    if (settingsJsonText.empty()) {
        reason = "content settings file is missing or empty: content has not been built for this platform";
        return true;
    }
    if (bundleVersion.empty()) {
        reason = "app version setting is empty: the remote catalogue name cannot be checked";
        return true;
    }
    const auto doc = platform::json::ParseJsonOrDiscarded(settingsJsonText);
    // Unreadable JSON and readable JSON without the entry end in the same mismatch below.
    const auto id = doc.is_discarded() ? std::nullopt : FindRemoteHashId(doc);
    if (!id) {
        reason = "content settings have no remote catalogue location: building a remote catalogue is off, "
                 "or the remote build and load paths were unset when the content was built";
        return true;
    }
    // The leading slash makes the whole file name count. For version 1.2, an address ending in
    // "/old_catalog_1.2.hash" is a mismatch, though it ends in "catalog_1.2.hash".
    const std::string expected = "/catalog_" + std::string(bundleVersion) + ".hash";
    if (!EndsWith(*id, expected)) {
        reason = "remote catalog name does not match the app version " + std::string(bundleVersion) + ": " + *id;
        return true;
    }
    return false;
}

} // namespace Orchardy::Scripts::Core
