#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::MandatoryUpdate {

// Whether this build is older than the store minimum held in remote
// configuration. A missing or malformed value never blocks start-up.
class MandatoryUpdateGate {
public:
    static constexpr const char* DEFAULT_MIN_VERSION = "1.126";
    static constexpr const char* MIN_VERSION_KEY = "mandatory_update_min_version_android";

    using Version = std::array<long long, 4>;

    // Reads the minimum (the default when remote configuration has none) and
    // compares `currentVersion` with it; an unreadable value is reported and
    // counts as up to date.
    static bool IsOutdated(const Core::IRemoteConfigService& remoteConfig, std::string_view currentVersion,
                           std::string& minVersion);
    // `error` is empty, or says why the threshold was ignored.
    static bool IsOutdated(std::string_view currentVersion, std::string_view minVersion, std::string& error);
    // Two to four non-negative integers separated by "."; missing components are 0.
    static std::optional<Version> Normalize(std::string_view version);
};

} // namespace Orchardy::Scripts::MandatoryUpdate
