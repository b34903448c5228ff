#pragma once
#include "merge_field/model/FieldItemState.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::MergeField {

// One saved cell of "MergeFieldState". `state` stays a plain int so a
// record from a newer or damaged save can be checked before it is trusted.
struct MergeFieldCellSaveData {
    std::pair<int32_t, int32_t> offset; // (column, row), stored as {"x", "y"}
    int32_t state = 0;
    std::optional<FieldItemState> itemState;
    int32_t blockerId = 1;
    bool isLvlBlocked = false;
    int32_t lvlBlock = 0;
    bool isAnchor = false;

    bool operator==(const MergeFieldCellSaveData&) const = default;
};

// The record "MergeFieldState": one entry per cell slot, null for a cell that was not built.
struct MergeFieldStateSaveData {
    std::vector<std::optional<MergeFieldCellSaveData>> cells;
    // Not stored: why entries of the read text were dropped (position and reason).
    std::vector<std::string> rejectedEntries;
};

void to_json(nlohmann::json& j, const MergeFieldCellSaveData& c);
void from_json(const nlohmann::json& j, MergeFieldCellSaveData& c);
void to_json(nlohmann::json& j, const MergeFieldStateSaveData& s);
// A record without a `cells` array fails as a whole; an entry that does not
// read is dropped and named in rejectedEntries, the others are kept.
void from_json(const nlohmann::json& j, MergeFieldStateSaveData& s);
// The text DumpJson gives for to_json's value, byte for byte, written
// without the value: the field's record is saved after every grant.
void WriteJsonText(std::string& out, const MergeFieldStateSaveData& s);

} // namespace Orchardy::Scripts::MergeField
