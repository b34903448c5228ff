#include "merge_field/production/MergeFieldServiceSaveData.h"

#include "merge_field/model/EEnergySpendMode.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeField {

void to_json(nlohmann::json& j, const MergeFieldServiceSaveData& s) { j = nlohmann::json{{"energySpendMode", s.energySpendMode}}; }

// A number that is none of the modes is damage, not the plain mode: the
// player's choice is kept aside with the record.
void from_json(const nlohmann::json& j, MergeFieldServiceSaveData& s) {
    const int64_t mode = j.value("energySpendMode", int64_t{0});
    s.energySpendMode = static_cast<int32_t>(Core::SavedEnumFrom<EEnergySpendMode>(mode, "energySpendMode"));
}

} // namespace Orchardy::Scripts::MergeField
