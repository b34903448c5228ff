#pragma once
#include <string_view>

namespace platform::content {

// Catalogues and addresses come from outside (a server, a content folder),
// so nothing in them may steer a file path out of the folders we own.
class SafePath {
public:
    // A plain file name: letters, digits, '.', '_', '-'; not "." or "..".
    static bool IsFileName(std::string_view name);
    // A relative path of such names separated by '/'.
    static bool IsRelativePath(std::string_view path);
};

} // namespace platform::content
