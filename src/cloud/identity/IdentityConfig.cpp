/*
 * Picks the backend environment from the build type, with NDEBUG deciding which type this is,
 * unless a recognised override is given.
 */
#include "cloud/identity/IdentityConfig.h"

namespace Orchardy::Scripts::Core::Identity {

namespace {
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif
} // namespace

std::string IdentityConfig::environment() { return ResolveEnvironment(kDevelopmentBuild, false, {}); }

std::string IdentityConfig::ResolveEnvironment(bool isDevelopmentBuild, bool isEditor, std::string_view overrideValue) {
    // The match is exact: "Dev" is not recognised and leaves the choice to the build.
    if (overrideValue == ENV_DEV || overrideValue == ENV_PRODUCTION) return std::string(overrideValue);
    return std::string(isDevelopmentBuild || isEditor ? ENV_DEV : ENV_PRODUCTION);
}

} // namespace Orchardy::Scripts::Core::Identity
