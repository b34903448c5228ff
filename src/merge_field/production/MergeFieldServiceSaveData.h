#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// The record "MergeFieldService": the player's chosen energy spend mode as its integer value.
struct MergeFieldServiceSaveData {
    int32_t energySpendMode = 0;
    bool operator==(const MergeFieldServiceSaveData&) const = default;
};

void to_json(nlohmann::json& j, const MergeFieldServiceSaveData& s);
void from_json(const nlohmann::json& j, MergeFieldServiceSaveData& s);

} // namespace Orchardy::Scripts::MergeField
