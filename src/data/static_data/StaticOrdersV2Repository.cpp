/*
 * Turns the JSON rows of the order table into StaticOrderV2 values grouped by level, and answers
 * queries from that map. OnLoaded has ForEachRow visit the rows and reads the cells through
 * TableRow. A level or id that is not a whole number throws and ends the load, while a bad
 * difficulty is only logged.
 */
#include "data/static_data/StaticOrdersV2Repository.h"

#include "data/static_data/TableRow.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Orchardy::Scripts::Data {
namespace {

// Names must match exactly, with no trimming and no change of case. Other text must be a whole
// number to its last character: "2" is cast to the enum, "2x" gives none.
std::optional<EStaticOrderDifficulty> ParseDifficulty(const std::string& text) {
    if (text == "Undefined") return EStaticOrderDifficulty::Undefined;
    if (text == "Easy") return EStaticOrderDifficulty::Easy;
    if (text == "Medium") return EStaticOrderDifficulty::Medium;
    if (text == "Hard") return EStaticOrderDifficulty::Hard;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<EStaticOrderDifficulty>(value);
}

// The literal "Undefined" is logged just like unreadable text; in both cases the order is kept
// with Undefined.
EStaticOrderDifficulty DifficultyOf(const std::string& text, int32_t staticId) {
    const auto parsed = ParseDifficulty(text);
    if (parsed && *parsed != EStaticOrderDifficulty::Undefined) return *parsed;
    platform::Log::Error("Invalid difficulty '{}' for StaticOrderId={}", text, staticId);
    return EStaticOrderDifficulty::Undefined;
}

} // namespace

void StaticOrdersV2Repository::OnLoaded(const std::string& fileData) {
    TableRow::ForEachRow(fileData, [this](const nlohmann::json& row) {
        const auto level = TableRow::Cell(row, "level");
        const std::string item1 = TableRow::Text(row, "item1");
        // Such rows are skipped before static_id is read, so a missing id in them raises no error.
        if (!level || TableRow::IsBlank(*level) || TableRow::IsBlank(item1)) return;
        auto items = std::make_shared<std::vector<std::string>>(1, item1);
        for (const char* column : {"item2", "item3"}) {
            std::string item = TableRow::Text(row, column);
            if (!item.empty()) items->push_back(std::move(item));
        }
        StaticOrderV2 order;
        order.staticOrderId = TableRow::RequiredInt(row, "static_id");
        order.level = TableRow::ParseInt(*level, "level");
        order.items = std::move(items);
        // Needs staticOrderId already set, since the log message names it.
        order.difficulty = DifficultyOf(TableRow::Text(row, "Difficulty"), order.staticOrderId);
        order.clientName = TableRow::Text(row, "clientName");
        order.overrideName = TableRow::Text(row, "overrideName");
        _ordersByLevel[order.level].push_back(std::move(order));
    });
}

std::vector<StaticOrderV2> StaticOrdersV2Repository::GetOrdersByLevelWithExclude(
    int32_t level, const std::vector<int32_t>* excludeIdList) const {
    std::vector<StaticOrderV2> result;
    const auto found = _ordersByLevel.find(level);
    if (found == _ordersByLevel.end()) return result;
    for (const StaticOrderV2& order : found->second) {
        // A null list excludes nothing. With orders 1, 2, 3 and the list {2}, orders 1 and 3 are
        // returned in file order.
        const bool excluded = excludeIdList && std::find(excludeIdList->begin(), excludeIdList->end(),
                                                         order.staticOrderId) != excludeIdList->end();
        if (!excluded) result.push_back(order);
    }
    return result;
}

} // namespace Orchardy::Scripts::Data
