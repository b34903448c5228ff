#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::HardReset {

// The one record of the hard reset, stored under "HardResetService".
struct HardResetSaveData {
    // The install no longer needs the one-time reset: it was carried out, or
    // the progress was found at its very beginning.
    bool isResetDone_v125 = false;
    // The compensation is still owed.
    bool isResetRewardRequired_v125 = false;

    bool operator==(const HardResetSaveData&) const = default;
};

// Missing members read as false, so an older record still loads.
void to_json(nlohmann::json& json, const HardResetSaveData& data);
void from_json(const nlohmann::json& json, HardResetSaveData& data);

} // namespace Orchardy::Scripts::HardReset
