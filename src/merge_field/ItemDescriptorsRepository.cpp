/*
 * Parses the item table into descriptors by id and marks the top of each merge chain. Rows are
 * walked from last to first, so the first row met of a category is its chain's top. Chains whose
 * top is not their highest level are logged once the walk is done, and the new map then replaces
 * the old.
 */
#include "merge_field/ItemDescriptorsRepository.h"

#include "data/static_data/TableRow.h"
#include "merge_field/EnumNames.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {
namespace {

using namespace Data;

// Per category, as met walking from the last row: the top row and the highest lvl.
struct ChainTop {
    std::string topId;
    int32_t topLvl = 0;
    int32_t highestLvl = 0;
};

void WarnAboutMisplacedTops(const std::map<std::string, ChainTop>& chains, const std::string& file) {
    for (const auto& [category, chain] : chains) {
        // A chain whose last row is lvl 4 while an earlier row is lvl 6 gets a warning; equal
        // levels do not. The isLvlMax mark stays on the last row either way.
        if (chain.topLvl >= chain.highestLvl) continue;
        platform::Log::Warning("[ItemDescriptorsRepository] '{}': category '{}' ends with '{}' (lvl {}) but holds lvl {}; "
                               "its last row is taken as the chain's top",
                               file, category, chain.topId, chain.topLvl, chain.highestLvl);
    }
}

} // namespace

void ItemDescriptorsRepository::OnLoaded(const std::string& fileData) {
    std::map<std::string, ItemDescriptor> descriptors;
    std::map<std::string, ChainTop> chains;
    TableRow::ForEachRow(
        fileData,
        [&](const nlohmann::json& row) {
            ItemDescriptor descriptor;
            descriptor.id = TableRow::Text(row, "id");
            // An item row without an id is an error here, while the booster and generator tables
            // skip such rows.
            if (descriptor.id.empty()) throw TableError("the item has no id");
            descriptor.categoryId = TableRow::Text(row, "category");
            descriptor.lvl = TableRow::RequiredInt(row, "lvl");
            const std::string type = TableRow::Text(row, "type");
            const auto itemType = EnumNames::ItemType(type);
            if (!itemType) throw TableError(TableRow::Quote("type", type) + " is not an item type");
            descriptor.type = *itemType;
            descriptor.localizationKey = TableRow::Text(row, "localizationKey");
            // try_emplace reports an insertion only for a category not met before. This depends on
            // the LastToFirst order below: walked forwards, it would mark the lowest row of each
            // chain listed upwards.
            const auto [chain, firstOfCategory] = chains.try_emplace(descriptor.categoryId);
            if (firstOfCategory) {
                descriptor.isLvlMax = true;
                chain->second = {descriptor.id, descriptor.lvl, descriptor.lvl};
            }
            chain->second.highestLvl = std::max(chain->second.highestLvl, descriptor.lvl);
            const std::string id = descriptor.id;
            if (!descriptors.emplace(id, std::move(descriptor)).second) throw TableError("item id '" + id + "' is repeated");
        },
        TableRow::RowOrder::LastToFirst);
    // The check waits for the whole walk, since highestLvl is final only after every row has been
    // seen.
    WarnAboutMisplacedTops(chains, file());
    _descriptors = std::move(descriptors);
}

} // namespace Orchardy::Scripts::MergeField
