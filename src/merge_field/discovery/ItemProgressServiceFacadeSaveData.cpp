/*
 * Converts the progress record to and from JSON, category by category and level by level.
 * nlohmann::json finds the to_json and from_json overloads by argument type, also for the vector
 * elements. WriteJsonText produces the same record directly as text, so a changed field has to be
 * changed in both writers and in the reader.
 */
#include "merge_field/discovery/ItemProgressServiceFacadeSaveData.h"

#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeField {

void to_json(nlohmann::json& j, const ItemProgressItemSaveData& s) {
    j = nlohmann::json{{"state", s.state}, {"isUnlockRewardTaken", s.isUnlockRewardTaken}};
}

void from_json(const nlohmann::json& j, ItemProgressItemSaveData& s) {
    // A missing key falls back to the default, while a present value of the wrong type still
    // throws. The number is taken as it is, without a range check.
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
    // Unlike the nested fields this key is required: at() throws when it is missing, so such a
    // record is not read as empty progress.
    s.categoryStates = j.at("categoryStates").get<std::vector<ItemProgressCategorySaveData>>();
}

void WriteJsonText(std::string& out, const ItemProgressServiceFacadeSaveData& s) {
    // Members in the order to_json's objects keep them: by name.
    platform::json::CompactJsonWriter w(out);
    w.BeginObject();
    w.Key("categoryStates");
    w.BeginArray();
    for (const ItemProgressCategorySaveData& category : s.categoryStates) {
        w.BeginObject();
        // A new key must go in at its sorted place: one named lvl would belong between itemStates
        // and maxUnlockedLvl.
        w.Key("categoryId");
        w.String(category.categoryId);
        w.Key("isUnlockRewardTaken");
        w.Bool(category.isUnlockRewardTaken);
        w.Key("itemStates");
        w.BeginArray();
        // Items carry no level of their own, so their position is what ties them to one.
        for (const ItemProgressItemSaveData& item : category.itemStates) {
            w.BeginObject();
            w.Key("isUnlockRewardTaken");
            w.Bool(item.isUnlockRewardTaken);
            w.Key("state");
            w.Int(item.state);
            w.EndObject();
        }
        w.EndArray();
        w.Key("maxUnlockedLvl");
        w.Int(category.maxUnlockedLvl);
        w.Key("state");
        w.Int(category.state);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace Orchardy::Scripts::MergeField
