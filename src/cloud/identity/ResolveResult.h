#pragma once
#include <string>

namespace Orchardy::Scripts::Core::Identity {

// The answer of the "resolveDevice" cloud script.
struct ResolveResult {
    int scriptVersion = 0;
    std::string environment;
    // The script bound the device to the calling player.
    bool linked = false;
    // The player the device belongs to.
    std::string playerId;
    // Credentials of that player, when it is not the caller.
    std::string idToken;
    std::string sessionToken;

    // Fields missing or of another type read as their defaults; text that is
    // no JSON object fails with std::runtime_error.
    static ResolveResult Parse(const std::string& json);
};

} // namespace Orchardy::Scripts::Core::Identity
