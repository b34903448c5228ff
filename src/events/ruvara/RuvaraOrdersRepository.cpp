/*
 * Turns the rows of a table file into StaticOrder values and appends them to the stored list in
 * file order. The rows are gathered in a local list first, so a row that throws leaves _orders as
 * it was.
 */
#include "events/ruvara/RuvaraOrdersRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

void RuvaraOrdersRepository::OnLoaded(const std::string& fileData) {
    using namespace Data;
    std::vector<StaticOrder> orders;
    try {
        TableRow::ForEachRow(fileData, [&orders](const nlohmann::json& row) {
            StaticOrder order;
            std::string first = TableRow::Text(row, "Item1");
            // Leaves only this row's callback, so the rows after it are still read.
            if (TableRow::IsBlank(first)) return;
            order.items.push_back(std::move(first));
            // An empty second ingredient lets the third move up.
            for (const char* column : {"Item2", "Item3"}) {
                std::string item = TableRow::Text(row, column);
                if (!item.empty()) order.items.push_back(std::move(item));
            }
            order.timeSec = TableRow::IntOr(row, "CraftTime", 0);
            order.clientName = TableRow::Text(row, "ClientName");
            order.overrideName = TableRow::Text(row, "OverrideName");
            order.chestConfigId = TableRow::Text(row, "ChestConfigId");
            orders.push_back(std::move(order));
        });
    } catch (const TableError& e) {
        // Puts the file's name before the message; exceptions of other types pass through
        // unchanged.
        throw TableError(file() + ": " + e.what());
    }
    // Reached only after the whole file was read; the move iterators spare copying each order's
    // strings.
    _orders.insert(_orders.end(), std::make_move_iterator(orders.begin()), std::make_move_iterator(orders.end()));
}

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
