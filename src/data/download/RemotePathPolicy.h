#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// A release build may only fetch content from the live environment folder.
// Checked against a built catalogue before it ships; the game never calls it.
class RemotePathPolicy {
public:
    // True when `catalogText` must not ship in a release build; `reason` says why.
    static bool IsBlocked(std::string_view catalogText, bool isDevelopmentBuild, std::optional<std::string>& reason);
};

} // namespace Orchardy::Scripts::Core
