/*
 * Reads the sets table into a map by set id. Each row becomes one record, with ReadReward building
 * its completion rewards, in a local map that replaces the stored one at the end. The number that
 * orders sets is cut from the id's text.
 */
#include "collections/tables/StickerCollectionSetsConfigRepository.h"

#include "collections/tables/StickerTableCells.h"

namespace Orchardy::Scripts::Collections {

namespace {

Rewards::PendingRewardData ReadReward(const nlohmann::json& row, const char* idColumn, const char* amountColumn,
                                      const char* typeColumn) {
    using namespace StickerTableCells;
    Rewards::PendingRewardData reward;
    reward.id = Data::TableRow::Text(row, idColumn);
    reward.count = NumberInRange(row, amountColumn, 0, INT32_MAX, "a reward amount of 0 or more");
    const int32_t type = Number(row, typeColumn);
    const auto kind = Rewards::RewardTypeFromNumber(type);
    if (!kind) throw Data::TableError(Data::TableRow::Quote(typeColumn, std::to_string(type)) + " is not a reward kind");
    reward.type = *kind;
    return reward;
}

} // namespace

// "set_12" gives 12. An id without "_", with nothing after the last one, with other characters
// there ("set_12a") or with a number too large for int32_t gives the largest int32_t, which sorts
// last.
int32_t StickerSetConfig::setIndex() const {
    constexpr int32_t kUnordered = 2147483647;
    const auto underscore = setId.rfind('_');
    if (underscore == std::string::npos) return kUnordered;
    const std::string tail = setId.substr(underscore + 1);
    int32_t index = 0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), index);
    if (tail.empty() || error != std::errc() || end != tail.data() + tail.size()) return kUnordered;
    return index;
}

void StickerCollectionSetsConfigRepository::OnLoaded(const std::string& fileData) {
    using namespace StickerTableCells;
    _sets.clear();
    InsertionOrderedMap<StickerSetConfig> sets;
    Data::TableRow::ForEachRow(fileData, [&sets](const nlohmann::json& row) {
        StickerSetConfig set;
        set.setId = Key(row, "setId");
        if (set.setId.empty()) return;
        set.type = static_cast<EStickerSetType>(NumberInRange(row, "type", 0, 1, "a set type"));
        set.unlockLevel = Number(row, "unlockLevel");
        // Read even when its id is empty, so the first amount and type must be valid in every row
        // with a key.
        set.rewards.push_back(ReadReward(row, "rewardId1", "rewardAmount1", "rewardType1"));
        if (!Data::TableRow::Text(row, "rewardId2").empty())
            set.rewards.push_back(ReadReward(row, "rewardId2", "rewardAmount2", "rewardType2"));
        set.localisationKey = Data::TableRow::Text(row, "localizationKey");
        // InsertOrAssign takes the key by reference, so the id is copied before the set, and its
        // setId with it, is moved away.
        const std::string id = set.setId;
        sets.InsertOrAssign(id, std::move(set));
    });
    _sets = std::move(sets);
}

} // namespace Orchardy::Scripts::Collections
