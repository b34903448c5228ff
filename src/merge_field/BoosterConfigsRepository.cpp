/*
 * Parses the booster table into a map by id and serves lookups from it. A load fills a separate
 * map and moves it into place only at the end, so an exception on the way leaves the earlier
 * boosters untouched.
 */
#include "merge_field/BoosterConfigsRepository.h"

#include "data/static_data/TableRow.h"
#include "merge_field/EnumNames.h"

namespace Orchardy::Scripts::MergeField {

const BoosterConfig& BoosterConfigsRepository::operator[](const std::string& id) const {
    const auto found = _configs.find(id);
    if (found == _configs.end()) throw std::out_of_range("BoosterConfig with id " + id + " not found.");
    return found->second;
}

void BoosterConfigsRepository::OnLoaded(const std::string& fileData) {
    using namespace Data;
    std::map<std::string, BoosterConfig> configs;
    TableRow::ForEachRow(fileData, [&configs](const nlohmann::json& row) {
        BoosterConfig config;
        config.id = TableRow::Text(row, "boosterId");
        // A row with a blank id is skipped whole, before its other cells are looked at.
        if (TableRow::IsBlank(config.id)) return;
        for (const char* column : {"worksOnType1", "worksOnType2"}) {
            const std::string type = TableRow::Text(row, column);
            if (TableRow::IsBlank(type)) continue;
            const auto itemType = EnumNames::ItemType(type);
            // Blank type cells are passed over, but a filled one must match a name exactly.
            if (!itemType) throw TableError(TableRow::Quote(column, type) + " is not an item type");
            config.worksOnItemTypes.insert(*itemType);
        }
        const std::string skip = TableRow::Text(row, "timeSkipSec");
        // Invariant rules: "1.5" means one and a half seconds on every device.
        config.timeSkipSec = TableRow::IsBlank(skip) ? 0.f : TableRow::ParseDecimal(skip, "timeSkipSec");
        // The copy serves as the key and in the error text, since config may already be moved from
        // by then.
        const std::string id = config.id;
        if (!configs.emplace(id, std::move(config)).second) throw TableError("booster id '" + id + "' is repeated");
    });
    _configs = std::move(configs);
}

} // namespace Orchardy::Scripts::MergeField
