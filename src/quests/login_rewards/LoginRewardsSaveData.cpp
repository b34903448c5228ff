/*
 * Writes the login rewards record to JSON and reads it back under the same keys. Reading resets
 * the record to its defaults first and then fills in what the JSON holds, so a record from before
 * a field existed still loads.
 */
#include "quests/login_rewards/LoginRewardsSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace {
// Leaves out untouched when the key is absent or null; a value of the wrong type still throws from
// get_to.
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}
} // namespace

void to_json(nlohmann::json& json, const LoginRewardsSaveData& save) {
    json = nlohmann::json{{"lastProcessedDate", save.lastProcessedDate}, {"isActive", save.isActive},
                          {"hasClaimedToday", save.hasClaimedToday},     {"concurrentDays", save.concurrentDays},
                          {"milestoneDays", save.milestoneDays},         {"isFirstOpen", save.isFirstOpen}};
}

void from_json(const nlohmann::json& json, LoginRewardsSaveData& save) {
    // Without this reset, an absent key would keep whatever the caller's record held before.
    save = {};
    ReadIfPresent(json, "lastProcessedDate", save.lastProcessedDate);
    ReadIfPresent(json, "isActive", save.isActive);
    ReadIfPresent(json, "hasClaimedToday", save.hasClaimedToday);
    ReadIfPresent(json, "concurrentDays", save.concurrentDays);
    ReadIfPresent(json, "milestoneDays", save.milestoneDays);
    ReadIfPresent(json, "isFirstOpen", save.isFirstOpen);
}

} // namespace Orchardy::Scripts::Quests
