#include "merge_field/discovery/ItemProgressServiceFacadeSaveData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeField {

void to_json(nlohmann::json& j, const ItemProgressItemSaveData& s) {
    j = nlohmann::json{{"state", s.state}, {"isUnlockRewardTaken", s.isUnlockRewardTaken}};
}

void from_json(const nlohmann::json& j, ItemProgressItemSaveData& s) {
    s.state = j.value("state", 0);
    s.isUnlockRewardTaken = j.value("isUnlockRewardTaken", false);
}

void to_json(nlohmann::json& j, const ItemProgressCategorySaveData& s) {
    j = nlohmann::json{{"state", s.state},
                       {"isUnlockRewardTaken", s.isUnlockRewardTaken},
                       {"maxUnlockedLvl", s.maxUnlockedLvl},
                       {"categoryId", s.categoryId},
                       {"itemStates", s.itemStates}};
}

void from_json(const nlohmann::json& j, ItemProgressCategorySaveData& s) {
    s.state = j.value("state", 0);
    s.isUnlockRewardTaken = j.value("isUnlockRewardTaken", false);
    s.maxUnlockedLvl = j.value("maxUnlockedLvl", 0);
    s.categoryId = j.value("categoryId", std::string{});
    s.itemStates = j.value("itemStates", std::vector<ItemProgressItemSaveData>{});
}

void to_json(nlohmann::json& j, const ItemProgressServiceFacadeSaveData& s) {
    j = nlohmann::json{{"categoryStates", s.categoryStates}};
}

void from_json(const nlohmann::json& j, ItemProgressServiceFacadeSaveData& s) {
    s.categoryStates = j.at("categoryStates").get<std::vector<ItemProgressCategorySaveData>>();
}

} // namespace Orchardy::Scripts::MergeField
