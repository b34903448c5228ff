/*
 * Picks the per-user data folder from the environment, without creating it.
 */
#include "platform/core/DataDir.h"

#include <cstdlib>

namespace platform {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; joining onto it would give a relative path.
    if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / "fennwick";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "fennwick";
    return std::filesystem::current_path() / "fennwick-data";
}

} // namespace platform
