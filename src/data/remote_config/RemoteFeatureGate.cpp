/*
 * Builds a feature's two keys by adding fixed suffixes to its name and looks them up: "shop" reads
 * "shop_enabled" and "shop_min_level".
 */
#include "data/remote_config/RemoteFeatureGate.h"

#include "data/remote_config/IRemoteConfigService.h"

namespace Orchardy::Scripts::Core {

bool RemoteFeatureGate::IsEnabled(const IRemoteConfigService& config, const std::string& name, bool defaultValue) {
    return config.GetBoolValue(name + "_enabled", defaultValue);
}

int64_t RemoteFeatureGate::MinLevel(const IRemoteConfigService& config, const std::string& name,
                                    int64_t defaultValue) {
    return config.GetLongValue(name + "_min_level", defaultValue);
}

} // namespace Orchardy::Scripts::Core
