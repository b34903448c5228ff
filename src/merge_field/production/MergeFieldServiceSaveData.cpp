#include "merge_field/production/MergeFieldServiceSaveData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeField {

void to_json(nlohmann::json& j, const MergeFieldServiceSaveData& s) { j = nlohmann::json{{"energySpendMode", s.energySpendMode}}; }

void from_json(const nlohmann::json& j, MergeFieldServiceSaveData& s) { s.energySpendMode = j.value("energySpendMode", 0); }

} // namespace Orchardy::Scripts::MergeField
