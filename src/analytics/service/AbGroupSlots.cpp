/*
 * Reads the player's A/B group for each slot from remote configuration and joins the real ones
 * into a single text. A slot index selects the remote key to read and, in a parallel array, the
 * user property to send it under.
 */
#include "analytics/service/AbGroupSlots.h"

#include "data/remote_config/IRemoteConfigService.h"

namespace Orchardy::Scripts::Analytics {

// Entry i here belongs to entry i of ANALYTIC_PARAMS; reorder or extend both together with
// SLOT_COUNT.
const std::array<std::string, AbGroupSlots::SLOT_COUNT> AbGroupSlots::REMOTE_KEYS = {
    "ab_group_1_key", "ab_group_2_key", "ab_group_3_key"};
const std::array<std::string, AbGroupSlots::SLOT_COUNT> AbGroupSlots::ANALYTIC_PARAMS = {
    "ab_group_1", "ab_group_2", "ab_group_3"};
const std::string AbGroupSlots::NONE = "none";
const std::string AbGroupSlots::EVENT_PARAM = "ab_group";

std::string AbGroupSlots::GetGroup(const Core::IRemoteConfigService& remoteConfig, int slotIndex) {
    // An index outside 0 to 2 counts as a slot without a group.
    if (slotIndex < 0 || slotIndex >= SLOT_COUNT) return NONE;
    return remoteConfig.GetStringValue(REMOTE_KEYS[static_cast<size_t>(slotIndex)], NONE);
}

std::string AbGroupSlots::GetCombinedGroup(const Core::IRemoteConfigService& remoteConfig) {
    std::vector<std::string> groups;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) groups.push_back(GetGroup(remoteConfig, slot));
    return CombineGroups(groups);
}

std::string AbGroupSlots::CombineGroups(const std::vector<std::string>& groups) {
    std::string combined;
    for (const std::string& group : groups) {
        // Slots without a group leave no gap: "a", "none", "b" gives "a|b", which does not show
        // that b came from the third slot.
        if (group.empty() || group == NONE) continue;
        if (!combined.empty()) combined += '|';
        combined += group;
    }
    return combined.empty() ? NONE : combined;
}

} // namespace Orchardy::Scripts::Analytics
