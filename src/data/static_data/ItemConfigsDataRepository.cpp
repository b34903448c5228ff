/*
 * Turns the item table's text into a map keyed by id and answers lookups from it. Rows go into a
 * local map that replaces the member at the very end, so a row that throws leaves the earlier
 * contents untouched.
 */
#include "data/static_data/ItemConfigsDataRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::Data {

const ItemConfigData& ItemConfigsDataRepository::operator[](const std::string& id) const {
    const auto found = _configs.find(id);
    if (found == _configs.end()) throw std::out_of_range("ItemConfigData with id " + id + " not found");
    return found->second;
}

void ItemConfigsDataRepository::OnLoaded(const std::string& fileData) {
    std::map<std::string, ItemConfigData> configs;
    TableRow::ForEachRow(
        fileData,
        [&configs](const nlohmann::json& row) {
            ItemConfigData config;
            // A missing cell becomes an empty id, so both cases fail on the same check.
            config.id = TableRow::Cell(row, "id").value_or("");
            if (config.id.empty()) throw TableError("the item has no id");
            config.foamColor = TableRow::Text(row, "foamColor");
            config.valuability = TableRow::IntIfPresent(row, "valuability");
            config.orderPrice = TableRow::IntIfPresent(row, "orderPrice");
            config.amount = TableRow::IntIfPresent(row, "amount");
            config.bubbleCloneChance = TableRow::IntIfPresent(row, "bubbleCloneChance");
            config.bubblePopCost = TableRow::IntIfPresent(row, "bubblePopCost");
            config.craftTime = TableRow::IntIfPresent(row, "craftTime");
            // The table's columns are called rewarded and sellable, unlike the fields they fill.
            config.isRewardAble = TableRow::BoolIfPresent(row, "rewarded");
            config.isSellable = TableRow::BoolIfPresent(row, "sellable");
            // Copied out because config is moved into the map, while the error text still needs
            // the id.
            const std::string id = config.id;
            if (!configs.emplace(id, std::move(config)).second) throw TableError("item id '" + id + "' is repeated");
        },
        TableRow::RowOrder::LastToFirst);
    _configs = std::move(configs);
}

} // namespace Orchardy::Scripts::Data
