/*
 * Maps the two flags to JSON members of the same names; renaming a member would make flags already
 * stored read as false.
 */
#include "cloud/reset/HardResetSaveData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::HardReset {

void to_json(nlohmann::json& json, const HardResetSaveData& data) {
    json = nlohmann::json{{"isResetDone_v125", data.isResetDone_v125},
                          {"isResetRewardRequired_v125", data.isResetRewardRequired_v125}};
}

void from_json(const nlohmann::json& json, HardResetSaveData& data) {
    // The fallback covers a missing member only: one of another type, such as the text "true",
    // throws.
    data.isResetDone_v125 = json.value("isResetDone_v125", false);
    data.isResetRewardRequired_v125 = json.value("isResetRewardRequired_v125", false);
}

} // namespace Orchardy::Scripts::HardReset
