/*
 * Scans a built catalogue's text for environment folders and blocks a release build at the first
 * one that is not live, naming it in the reason. Development builds pass unread, and so does a
 * catalogue without a remote address, while empty text is blocked.
 */
#include "data/download/RemotePathPolicy.h"

#include <array>
#include <cctype>

namespace Orchardy::Scripts::Core {
namespace {

bool HasRemoteAddress(std::string_view text) {
    return text.find("http:/") != std::string_view::npos || text.find("https:/") != std::string_view::npos;
}

// Characters that would make "dev/" part of a longer folder name ("mydev/").
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

// The environment folder ("dev/", "staging/", "live/") starting at `at`, or empty.
std::string_view EnvironmentAt(std::string_view text, size_t at) {
    static constexpr std::array<std::string_view, 3> kFolders{"dev/", "staging/", "live/"};
    // In "mydev/" the 'y' before "dev/" rejects the match; in "/dev/" the slash is no name
    // character, so it counts.
    if (at > 0 && IsNameChar(text[at - 1])) return {};
    for (std::string_view folder : kFolders)
        if (text.substr(at, folder.size()) == folder) return text.substr(at, folder.size());
    return {};
}

} // namespace

bool RemotePathPolicy::IsBlocked(std::string_view catalogText, bool isDevelopmentBuild,
                                 std::optional<std::string>& reason) {
    reason.reset();
    if (isDevelopmentBuild) return false;
    if (catalogText.empty()) {
        reason = "content catalogue is empty: content has not been built for this platform";
        return true;
    }
    if (!HasRemoteAddress(catalogText)) return false;
    bool seen = false;
    for (size_t at = 0; at < catalogText.size(); ++at) {
        std::string_view folder = EnvironmentAt(catalogText, at);
        if (folder.empty()) continue;
        if (folder != "live/") {
            reason = "remote content path is not live: " + std::string(folder);
            return true;
        }
        seen = true;
        // Lands on the folder's last character, so that the loop's ++at steps just past it:
        // "live/" found at 10 resumes at 15.
        at += folder.size() - 1;
    }
    if (seen) return false;
    reason = "remote content present but its environment folder is not recognisable";
    return true;
}

} // namespace Orchardy::Scripts::Core
