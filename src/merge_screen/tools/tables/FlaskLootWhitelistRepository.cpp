/*
 * Reads two independent lists from the same rows, the plain categories and the bonus categories
 * with their level caps. Both are built locally and stored together at the end, so a TableError
 * changes neither.
 */
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

void FlaskLootWhitelistRepository::OnLoaded(const std::string& fileData) {
    using namespace Data;
    std::set<std::string> categories;
    std::map<std::string, int> bonusCategories;
    try {
        TableRow::ForEachRow(fileData, [&](const nlohmann::json& row) {
            const std::string category = TableRow::Text(row, "whitelistedCategory");
            // A repeated plain category is harmless, because the set keeps one copy.
            if (!TableRow::IsBlank(category)) categories.insert(category);
            const std::string bonus = TableRow::Text(row, "whitelistedBonusCategory");
            // The plain category is already stored here, so a row may fill just that column;
            // bonusMaxLvl is required only beside a bonus category.
            if (TableRow::IsBlank(bonus)) return;
            // A second line for a bonus category would silently pick one level; the sheet must say which.
            if (bonusCategories.count(bonus) > 0) throw TableError("bonus category '" + bonus + "' is listed twice");
            bonusCategories.emplace(bonus, TableRow::RequiredInt(row, "bonusMaxLvl"));
        });
    } catch (const TableError& e) {
        throw TableError(file() + ": " + e.what());
    }
    _categories = std::move(categories);
    _bonusCategories = std::move(bonusCategories);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
