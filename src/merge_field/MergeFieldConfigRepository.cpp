/*
 * Turns the rows of the layout table into a map of starting cells keyed by (column, row). The rows
 * are gathered in a local map, with ReadState splitting the state text into a state and a blocker
 * number, and the stored map is replaced only after the last row. An exception that leaves
 * OnLoaded therefore keeps the earlier layout.
 */
#include "merge_field/MergeFieldConfigRepository.h"

#include "data/static_data/TableRow.h"
#include "merge_field/EnumNames.h"

namespace Orchardy::Scripts::MergeField {
namespace {

using namespace Data;

constexpr std::string_view kBlockedPrefix = "Blocked";

// "Blocked_<n>" names the blocker; any other state has blocker 1.
void ReadState(const std::string& text, CellStaticData& cell) {
    // "Blocked_3" gives Blocked with blocker 3. A bare "Blocked" throws rather than falling back
    // to blocker 1, and "SemiBlocked" does not start with the prefix, so it goes to the name
    // lookup.
    if (text.starts_with(kBlockedPrefix)) {
        const std::string_view rest = std::string_view(text).substr(kBlockedPrefix.size());
        if (!rest.starts_with('_')) throw TableError(TableRow::Quote("cellState", text) + " lacks its blocker number");
        cell.state = ECellState::Blocked;
        cell.blockerId = TableRow::ParseInt(rest.substr(1), "cellState");
        return;
    }
    const auto state = EnumNames::CellState(text);
    if (!state) throw TableError(TableRow::Quote("cellState", text) + " is not a cell state");
    cell.state = *state;
    cell.blockerId = 1;
}

} // namespace

void MergeFieldConfigRepository::OnLoaded(const std::string& fileData) {
    std::map<Offset, CellStaticData> cells;
    TableRow::ForEachRow(fileData, [&cells](const nlohmann::json& row) {
        CellStaticData cell;
        cell.offset = {TableRow::RequiredInt(row, "column"), TableRow::RequiredInt(row, "row")};
        ReadState(TableRow::Text(row, "cellState"), cell);
        cell.itemId = TableRow::Text(row, "itemId");
        cell.sectorNum = TableRow::IntOr(row, "sectorNum", 0);
        cell.lvlBlock = TableRow::IntOr(row, "lvlBlock", 0);
        cell.isAnchor = TableRow::BoolOr(row, "isAnchor", false);
        // Copied out because the cell is moved into the map, while the error text still needs its
        // place.
        const Offset offset = cell.offset;
        if (!cells.emplace(offset, std::move(cell)).second) {
            throw TableError("cell (" + std::to_string(offset.first) + ", " + std::to_string(offset.second) +
                             ") is repeated");
        }
    });
    _cells = std::move(cells);
}

} // namespace Orchardy::Scripts::MergeField
