/*
 * Accepts names by a fixed list of ASCII characters; a path is cut at each slash and its parts go
 * through the same file name check.
 */
#include "platform/core/SafePath.h"

namespace platform {

bool SafePath::IsFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

bool SafePath::IsRelativePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty part fails as well, so "/a", "a//b" and "a/" are refused, as is "a/../b".
        if (!IsFileName(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

} // namespace platform
