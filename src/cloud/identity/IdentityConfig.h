#pragma once
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Identity {

// The environment the cloud backend runs in and the identity constants.
class IdentityConfig {
public:
    static constexpr std::string_view ENV_DEV = "dev";
    static constexpr std::string_view ENV_PRODUCTION = "production";
    static constexpr std::string_view SCRIPT_NAME = "resolveDevice";
    static constexpr int SCRIPT_VERSION_WITH_NAMESPACES = 10;
    static constexpr int IDENTITY_BUDGET_MS = 30000;
    static constexpr std::string_view NS_SSAID1 = "ssaid1";
    static constexpr std::string_view NS_IOSKC1 = "ioskc1";
    static constexpr std::string_view KEYCHAIN_SERVICE = "orchardy.identity";
    static constexpr std::string_view KEYCHAIN_ACCOUNT = "device_id";
    static constexpr std::string_view RESOLVED_FOR_KEY = "identity_resolved_for";
    static constexpr std::string_view DEVICE_OVERRIDE_KEY = "identity_device_override";
    static constexpr std::string_view ENVIRONMENT_OVERRIDE_KEY = "identity_env_override";
    static constexpr std::string_view VIEW_ONLY_KEY = "identity_view_only";

    // This build's environment: "dev" for builds with assertions, else "production".
    static std::string environment();

    // An override of exactly "dev" or "production" wins.
    static std::string ResolveEnvironment(bool isDevelopmentBuild, bool isEditor, std::string_view overrideValue);
};

} // namespace Orchardy::Scripts::Core::Identity
