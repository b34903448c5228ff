#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Core {

class IRemoteConfigService;

// The two remote keys every feature is switched and gated by:
// "<name>_enabled" and "<name>_min_level", each with the feature's own default.
class RemoteFeatureGate {
public:
    static bool IsEnabled(const IRemoteConfigService& config, const std::string& name, bool defaultValue);
    static int64_t MinLevel(const IRemoteConfigService& config, const std::string& name, int64_t defaultValue);
};

} // namespace Orchardy::Scripts::Core
