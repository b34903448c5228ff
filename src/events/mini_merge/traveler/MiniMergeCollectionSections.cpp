/*
 * Groups collection rows into sections by trimmed group id, or by category when the group is
 * blank. Build makes one pass, appending a row to its key's section, and both overloads share that
 * pass.
 */
#include "events/mini_merge/traveler/MiniMergeCollectionSections.h"

#include <map>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// completeRewards returns a reference, so the empty result needs an object that outlives the call.
const std::vector<Rewards::RewardData> _NO_REWARDS;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

const std::vector<Rewards::RewardData>& MiniMergeCollectionSection::completeRewards() const {
    return bundleRow ? bundleRow->completeRewards : _NO_REWARDS;
}

std::vector<MiniMergeCollectionSection> MiniMergeCollectionSections::Build(const std::vector<MiniMergeCollectionRow>& rows) {
    std::vector<const MiniMergeCollectionRow*> pointers;
    for (const auto& row : rows) pointers.push_back(&row);
    return Build(pointers);
}

std::vector<MiniMergeCollectionSection> MiniMergeCollectionSections::Build(const std::vector<const MiniMergeCollectionRow*>& rows) {
    std::vector<MiniMergeCollectionSection> sections;
    std::map<std::string, size_t> indexByKey;
    // Rows with groups "a", none (category "b") and " a " give two sections: "a" with the first
    // and third row, then "b". Null rows and rows without any key are skipped.
    for (const MiniMergeCollectionRow* row : rows) {
        if (!row) continue;
        const std::string group = row->groupId ? Trim(*row->groupId) : std::string();
        const bool isGroup = !group.empty();
        const std::string key = isGroup ? group : row->category;
        if (key.empty()) continue;
        // The map holds positions, not pointers, because push_back may move the sections.
        auto [it, isNew] = indexByKey.try_emplace(key, sections.size());
        if (isNew) sections.push_back(MiniMergeCollectionSection{key, isGroup, {}, nullptr});
        MiniMergeCollectionSection& section = sections[it->second];
        section.members.push_back(row);
        if (!section.bundleRow && !row->completeRewards.empty()) section.bundleRow = row;
    }
    return sections;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
