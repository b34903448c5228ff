#pragma once
#include <string_view>

namespace platform {

// Names that come from outside (catalogues, settings, table lists) must never
// steer a file path out of the folders we own.
class SafePath {
public:
    // A plain file name: letters, digits, '.', '_', '-'; not "." or "..".
    static bool IsFileName(std::string_view name);
    // A relative path of such names separated by '/'.
    static bool IsRelativePath(std::string_view path);
};

} // namespace platform
