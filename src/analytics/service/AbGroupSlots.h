#pragma once
#include <array>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Analytics {

// The player's A/B test groups, one per slot, as remote configuration names
// them: each slot becomes a user property, and all of them together the
// base parameter "ab_group".
class AbGroupSlots {
public:
    static constexpr int SLOT_COUNT = 3;
    static const std::array<std::string, SLOT_COUNT> REMOTE_KEYS;
    static const std::array<std::string, SLOT_COUNT> ANALYTIC_PARAMS;
    static const std::string NONE;
    static const std::string EVENT_PARAM;

    // The slot's group text as sent (it may be empty); "none" when the key
    // has no remote value.
    static std::string GetGroup(const Core::IRemoteConfigService& remoteConfig, int slotIndex);
    static std::string GetCombinedGroup(const Core::IRemoteConfigService& remoteConfig);
    // Real groups joined with "|" in slot order; "none" when there is none.
    static std::string CombineGroups(const std::vector<std::string>& groups);
};

} // namespace Orchardy::Scripts::Analytics
