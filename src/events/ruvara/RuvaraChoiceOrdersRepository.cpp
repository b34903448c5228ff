/*
 * Turns the JSON text of the choice order table into StaticChoiceOrder variants. Parse walks the
 * rows in file order, skips those with a blank first ingredient and hands the rest to ParseRow,
 * together with one set of used ids that makes ids unique across the table. Problems leave as
 * TableError, and the first one ends the parse, so a caller gets the full list or none of it.
 * CardAnalyticsType stands apart and maps a card's sheet type to its analytics label.
 */
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"

#include "data/static_data/TableRow.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>

#include <set>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

namespace {

using Data::TableError;
namespace TableRow = Data::TableRow;

constexpr const char* TABLE = "ruvaraChoiceOrders";

// The number must fill the whole trimmed cell: " 3600 " gives 3600, while "3600s", an empty cell
// or a value beyond int64_t throws. The message leaves out the table and row, which Parse adds.
int64_t ParseLong(const std::string& text, const char* column) {
    const std::string_view digits = TableRow::Trim(text);
    int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) throw TableError(TableRow::Quote(column, text) + " is not a whole number");
    return value;
}

StaticChoiceOrder ParseRow(const nlohmann::json& row, std::set<std::string>& usedIds) {
    StaticChoiceOrder order;
    order.items.push_back(TableRow::Text(row, "Item1"));
    for (const char* column : {"Item2", "Item3"}) {
        std::string item = TableRow::Text(row, column);
        if (!item.empty()) order.items.push_back(std::move(item));
    }
    order.overrideName = TableRow::Text(row, "OverrideName");
    order.configId = TableRow::Text(row, "ConfigId");
    if (TableRow::IsBlank(order.configId)) throw TableError(fmt::format("{}: ConfigId is required ({})", TABLE, order.overrideName));
    // insert reports false for an id already in the set, which an earlier row of the same Parse
    // call put there.
    if (!usedIds.insert(order.configId).second)
        throw TableError(fmt::format("{}: ConfigId '{}' is used twice", TABLE, order.configId));
    const auto expire = TableRow::Cell(row, "ExpireTime");
    // A missing or blank cell becomes 0 so that the check below rejects it with the same message
    // as a zero or negative lifetime.
    order.expireSec = expire && !TableRow::IsBlank(*expire) ? ParseLong(*expire, "ExpireTime") : 0;
    if (order.expireSec < 1) throw TableError(fmt::format("{}: ExpireTime must be positive ({})", TABLE, order.overrideName));
    for (const char* column : {"Reward1_id", "Reward2_id", "Reward3_id"}) {
        if (TableRow::Text(row, column).empty())
            throw TableError(fmt::format("{}: all three Reward* cards are required ({})", TABLE, order.overrideName));
    }
    for (int card = 1; card <= 3; ++card) {
        const std::string prefix = "Reward" + std::to_string(card);
        order.cards.push_back(StaticChoiceCard{TableRow::Text(row, (prefix + "_id").c_str()),
                                               TableRow::IntOr(row, (prefix + "_amount").c_str(), 0),
                                               TableRow::Text(row, (prefix + "_type").c_str())});
    }
    order.timeSec = TableRow::IntOr(row, "CraftTime", 0);
    order.clientName = TableRow::Text(row, "ClientName");
    return order;
}

} // namespace

std::vector<StaticChoiceOrder> RuvaraChoiceOrdersRepository::Parse(const std::string& fileData) {
    nlohmann::json rows;
    try {
        rows = platform::json::ParseJsonOrThrow(fileData);
    } catch (const nlohmann::json::parse_error& e) {
        throw TableError(fmt::format("{}: not valid JSON: {}", TABLE, e.what()));
    }
    // A JSON null counts as an empty table, not as an error.
    if (rows.is_null()) return {};
    if (!rows.is_array()) throw TableError(fmt::format("{}: the table is not a JSON array of rows", TABLE));
    std::vector<StaticChoiceOrder> orders;
    std::set<std::string> usedIds;
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        if (!row.is_object()) throw TableError(fmt::format("{}: row {}: not a row object", TABLE, i + 1));
        // The skip comes before ParseRow, so a dropped row neither fails a check nor reserves its
        // ConfigId.
        if (TableRow::IsBlank(TableRow::Text(row, "Item1"))) continue;
        try {
            orders.push_back(ParseRow(row, usedIds));
        } catch (const TableError& e) {
            // The variant checks carry their own wording; a cell that does not convert gets its place.
            if (std::string_view(e.what()).starts_with(TABLE)) throw;
            // Rows are counted from 1 and skipped ones count too: "abc" as ExpireTime in the third
            // element is reported under "ruvaraChoiceOrders: row 3:".
            throw TableError(fmt::format("{}: row {}: {}", TABLE, i + 1, e.what()));
        }
    }
    return orders;
}

std::string RuvaraChoiceOrdersRepository::CardAnalyticsType(const std::string& sheetType) {
    if (sheetType == "EnergyCurrency") return "energy";
    if (sheetType == "StickerPack") return "sticker_pack";
    return "item";
}

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
