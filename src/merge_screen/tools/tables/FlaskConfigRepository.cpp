/*
 * Reads the flask's tiers into a local list and replaces the stored one only after the whole table
 * has parsed, so a TableError leaves the earlier tiers in place.
 */
#include "merge_screen/tools/tables/FlaskConfigRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

void FlaskConfigRepository::OnLoaded(const std::string& fileData) {
    using namespace Data;
    std::vector<FlaskTierConfig> tiers;
    try {
        TableRow::ForEachRow(fileData, [&tiers](const nlohmann::json& row) {
            FlaskTierConfig tier;
            tier.tier = TableRow::Text(row, "tier");
            // Checked before the required numbers, so a row without a tier may leave them out.
            if (TableRow::IsBlank(tier.tier)) return;
            tier.fillingCost = TableRow::RequiredInt(row, "fillingCost");
            tier.profitPercentage = TableRow::RequiredInt(row, "profit");
            // Blank bonus cells are skipped: bonus1 and bonus3 filled gives two entries.
            for (const char* column : {"bonus1", "bonus2", "bonus3"}) {
                std::string category = TableRow::Text(row, column);
                if (!TableRow::IsBlank(category)) tier.bonusCategories.push_back(std::move(category));
            }
            tiers.push_back(std::move(tier));
        });
    } catch (const TableError& e) {
        throw TableError(file() + ": " + e.what());
    }
    _flaskTierConfigs = std::move(tiers);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
