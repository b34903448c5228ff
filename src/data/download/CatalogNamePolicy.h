#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// The remote catalogue is named after the app version ("catalog_<version>.hash"
// beside "catalog_<version>.json"), so a build only ever reads the content
// built for it.
class CatalogNamePolicy {
public:
    // Key of the remote hash entry in a built content settings file: the
    // entry is an object {"key": REMOTE_HASH_KEY, "id": "<hash address>"}.
    static constexpr const char* REMOTE_HASH_KEY = "RemoteCatalogHash";

    // "1.4.2" for an address ending in "catalog_1.4.2.hash"; none otherwise.
    static std::optional<std::string> VersionFromHashUrl(std::string_view url);
    // Build check: true (with `reason`) when the built settings do not point
    // at the catalogue of `bundleVersion`.
    static bool IsMismatch(std::string_view settingsJsonText, std::string_view bundleVersion,
                           std::optional<std::string>& reason);
};

} // namespace Orchardy::Scripts::Core
