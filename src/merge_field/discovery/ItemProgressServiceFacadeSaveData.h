#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {

// States stay plain ints so a damaged record can be checked before it is trusted.
struct ItemProgressItemSaveData {
    int32_t state = 0;
    bool isUnlockRewardTaken = false;

    bool operator==(const ItemProgressItemSaveData&) const = default;
};

struct ItemProgressCategorySaveData {
    int32_t state = 0;
    bool isUnlockRewardTaken = false;
    int32_t maxUnlockedLvl = 0;
    std::string categoryId;
    // First entry = level 1.
    std::vector<ItemProgressItemSaveData> itemStates;

    bool operator==(const ItemProgressCategorySaveData&) const = default;
};

// The record "ItemProgressServiceFacade".
struct ItemProgressServiceFacadeSaveData {
    std::vector<ItemProgressCategorySaveData> categoryStates;

    bool operator==(const ItemProgressServiceFacadeSaveData&) const = default;
};

void to_json(nlohmann::json& j, const ItemProgressItemSaveData& s);
void from_json(const nlohmann::json& j, ItemProgressItemSaveData& s);
void to_json(nlohmann::json& j, const ItemProgressCategorySaveData& s);
void from_json(const nlohmann::json& j, ItemProgressCategorySaveData& s);
void to_json(nlohmann::json& j, const ItemProgressServiceFacadeSaveData& s);
void from_json(const nlohmann::json& j, ItemProgressServiceFacadeSaveData& s);
// The text DumpJson gives for to_json's value, byte for byte, written
// without the value: the record is saved after every grant.
void WriteJsonText(std::string& out, const ItemProgressServiceFacadeSaveData& s);

} // namespace Orchardy::Scripts::MergeField
