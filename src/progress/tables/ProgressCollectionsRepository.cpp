/*
 * Splits the table by column: the first row gives the tab names, the rows after it the category
 * ids. One set of seen ids spans all the columns, so a repeat in another tab fails as well. The
 * tabs are built aside and stored after the last row.
 */
#include "progress/tables/ProgressCollectionsRepository.h"

#include "data/static_data/TableRow.h"

#include <array>
#include <set>

namespace Orchardy::Scripts::Progress {

namespace {
constexpr std::array<const char*, ProgressCollectionsRepository::kTabCount> kTabColumns{"tab1", "tab2", "tab3"};
}

void ProgressCollectionsRepository::OnLoaded(const std::string& fileData) {
    using namespace Data;
    // Cleared up front, so a table that throws leaves no tabs instead of the earlier ones.
    _configs.clear();
    std::vector<TabConfigData> tabs;
    std::set<std::string> seen;
    bool isHeader = true;
    TableRow::ForEachRow(fileData, [&](const nlohmann::json& row) {
        if (isHeader) {
            isHeader = false;
            for (const char* column : kTabColumns) tabs.push_back({TableRow::Text(row, column), {}});
            return;
        }
        for (size_t tab = 0; tab < kTabColumns.size(); ++tab) {
            const char* column = kTabColumns[tab];
            const std::string id = TableRow::Text(row, column);
            // Blank cells leave no gap: "a", blank, "b" gives the categories a and b.
            if (id.empty()) continue;
            // A category shown in two sections would pay its rewards twice.
            if (!seen.insert(id).second)
                throw TableError("column '" + std::string(column) + "': Duplicate category found: " + id);
            tabs[tab].categories.push_back(id);
        }
    });
    _configs = std::move(tabs);
}

} // namespace Orchardy::Scripts::Progress
