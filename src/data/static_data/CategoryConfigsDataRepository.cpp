/*
 * Parses the category table into a map keyed by id and looks records up in it.
 */
#include "data/static_data/CategoryConfigsDataRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::Data {

const CategoryConfigData& CategoryConfigsDataRepository::operator[](const std::string& id) const {
    const auto found = _configs.find(id);
    if (found == _configs.end()) throw std::out_of_range("CategoryConfigData with id " + id + " not found");
    return found->second;
}

void CategoryConfigsDataRepository::OnLoaded(const std::string& fileData) {
    // Filled apart from _configs and moved in at the end, so a row that raises leaves the earlier
    // records in place.
    std::map<std::string, CategoryConfigData> configs;
    TableRow::ForEachRow(
        fileData,
        [&configs](const nlohmann::json& row) {
            CategoryConfigData config;
            // A missing cell becomes an empty id, so one check catches both.
            config.id = TableRow::Cell(row, "id").value_or("");
            if (config.id.empty()) throw TableError("the category has no id");
            config.isAllowInRandomOrders = TableRow::BoolIfPresent(row, "isAllowInRandomOrders");
            // Copied first, because the error text still needs the id after config is moved from.
            const std::string id = config.id;
            if (!configs.emplace(id, std::move(config)).second) throw TableError("category id '" + id + "' is repeated");
        },
        TableRow::RowOrder::LastToFirst);
    _configs = std::move(configs);
}

} // namespace Orchardy::Scripts::Data
