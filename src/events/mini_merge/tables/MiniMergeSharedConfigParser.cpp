/*
 * Turns the JSON text of the shared category, item and generator tables into records. Each parse
 * function turns its text into rows and hands them to ForEachRow, which gives each row a RowCheck
 * that reads cells and reports problems to the error sink. A bad row does not stop the walk, so
 * one pass reports on the whole table, but a single failed row makes the result nullopt. The
 * tables depend on each other: items are checked against category ids and generators against item
 * ids, so categories have to be parsed first and generators last.
 */
#include "events/mini_merge/tables/MiniMergeSharedConfigParser.h"

#include "data/static_data/TableRow.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>

#include <array>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

namespace TableRow = Data::TableRow;
using MergeField::EItemType;
using ErrorSink = MiniMergeSharedConfigParser::ErrorSink;

// Both spellings of a type that Type accepts, its name and its number, come from this table, so an
// enumerator absent from it cannot be read from the sheet. None is listed but never accepted as a
// cell value.
constexpr std::array<std::pair<const char*, EItemType>, 5> kItemTypes{{{"None", EItemType::None},
                                                                      {"Item", EItemType::Item},
                                                                      {"Generator", EItemType::Generator},
                                                                      {"Currency", EItemType::Currency},
                                                                      {"Booster", EItemType::Booster}}};

// Collects one row's problems; the row is usable only when it has none.
class RowCheck {
public:
    RowCheck(std::string place, const ErrorSink& error) : _place(std::move(place)), _error(error) {}

    // Lets the checks of nested variants start their messages with the place of the row that holds
    // them.
    const std::string& place() const { return _place; }
    bool ok() const { return _ok; }

    // Refused for a problem already reported elsewhere (a bad product variant).
    void Reject() { _ok = false; }

    // May be called several times for one row. Each call reports its problem, and the row stays
    // refused because nothing sets _ok back to true.
    void Fail(const std::string& problem) {
        _ok = false;
        _error(_place + ": " + problem);
    }

    // `label` names the column in messages when it differs from the key (nested variant cells).
    std::string Text(const nlohmann::json& row, const char* column, const char* label = nullptr) {
        // The text is trimmed before the test, so a cell of spaces counts as blank. A failure
        // still returns the empty text, which lets the caller read the remaining columns and
        // collect their problems before it asks ok().
        const std::string text(TableRow::Trim(TableRow::Text(row, column)));
        if (text.empty()) Fail(fmt::format("mandatory column '{}' is missing or blank", label ? label : column));
        return text;
    }

    // Reads a mandatory integer. A missing or unparsable cell gives 0, while a number below the
    // minimum is reported but returned as it is, so the result may be used only after ok() is
    // checked.
    int Whole(const nlohmann::json& row, const char* key, int minimum, const char* label = nullptr) {
        const char* column = label ? label : key;
        const auto cell = TableRow::Cell(row, key);
        if (!cell || TableRow::IsBlank(*cell)) {
            Fail(fmt::format("mandatory column '{}' is missing or blank", column));
            return 0;
        }
        std::string_view digits = TableRow::Trim(*cell);
        // A leading plus is a sign like the minus; from_chars takes only the latter.
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
        int value = 0;
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
        // from_chars must consume the whole text: "12a" stops at the letter and "1.5" at the
        // point, and both are refused. A value too large for int sets ec and gets the same
        // message. "+-5" keeps its plus above and fails here too.
        if (ec != std::errc() || ptr != end) {
            Fail(fmt::format("column '{}' is not a whole number ('{}')", column, *cell));
            return 0;
        }
        if (value < minimum) Fail(fmt::format("column '{}' must be >= {} (got {})", column, minimum, value));
        return value;
    }

    // False is returned both for a real FALSE and for a refused cell; only ok() tells them apart.
    // Numbers such as 1 and 0 are not accepted as truth values.
    bool Boolean(const nlohmann::json& row, const char* column) {
        const auto cell = TableRow::Cell(row, column);
        if (!cell || TableRow::IsBlank(*cell)) {
            Fail(fmt::format("mandatory column '{}' is missing or blank", column));
            return false;
        }
        const std::string_view word = TableRow::Trim(*cell);
        if (TableRow::EqualsIgnoreCase(word, "TRUE")) return true;
        if (TableRow::EqualsIgnoreCase(word, "FALSE")) return false;
        Fail(fmt::format("column '{}' is not TRUE/FALSE ('{}')", column, *cell));
        return false;
    }

    // Reads the mandatory type cell as a name in any letter case or as the enumerator's number.
    // None is returned only together with a reported failure.
    EItemType Type(const nlohmann::json& row) {
        const auto cell = TableRow::Cell(row, "type");
        if (!cell || TableRow::IsBlank(*cell)) {
            Fail("mandatory column 'type' is missing or blank");
            return EItemType::None;
        }
        const std::string_view word = TableRow::Trim(*cell);
        for (const auto& [name, type] : kItemTypes) {
            // The number is compared as text, so "01" or "+1" matches no type.
            const bool byNumber = word == std::to_string(static_cast<int>(type));
            if ((TableRow::EqualsIgnoreCase(word, name) || byNumber) && type != EItemType::None) return type;
        }
        std::string names;
        for (const auto& [name, type] : kItemTypes) names += (names.empty() ? "" : ", ") + std::string(name);
        Fail(fmt::format("column 'type' is not a known item type ('{}') — expected one of {}", *cell, names));
        return EItemType::None;
    }

private:
    std::string _place;
    // A reference, not a copy: the sink has to outlive the check. The checks here are locals of
    // the loops that use them, so the caller's sink outlives them.
    const ErrorSink& _error;
    bool _ok = true;
};

// The rows of one table; none (reported) for blank text or broken JSON.
std::optional<nlohmann::json> TryDeserialize(const std::string& json, const char* table, const ErrorSink& error) {
    if (TableRow::IsBlank(json)) {
        error(std::string(table) + ": empty file");
        return std::nullopt;
    }
    nlohmann::json rows;
    try {
        rows = platform::json::ParseJsonOrThrow(json);
    } catch (const nlohmann::json::exception& e) {
        error(fmt::format("{}: invalid json — {}", table, e.what()));
        return std::nullopt;
    }
    // A JSON null counts as a table without rows, the same as "[]", and is accepted. Only blank
    // text, broken JSON or another kind of value is an error.
    if (rows.is_null()) return nlohmann::json::array();
    if (!rows.is_array()) {
        error(fmt::format("{}: invalid json — the table is not an array of rows", table));
        return std::nullopt;
    }
    return rows;
}

// Visits each row with its check; false when any row failed.
template <class Visit>
bool ForEachRow(const nlohmann::json& rows, const char* table, const ErrorSink& error, Visit visit) {
    // Starts true, so an empty table passes and its parse function returns an empty list, not
    // nullopt.
    bool allOk = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row numbers in messages start at 1: index 0 is reported as "row 1". A row that is not an
        // object fails before the visitor runs, so visitors may look up keys in it directly.
        RowCheck check(fmt::format("{} row {}", table, i + 1), error);
        if (!rows[i].is_object()) check.Fail("not a row object");
        else visit(rows[i], check);
        allOk = allOk && check.ok();
    }
    return allOk;
}

} // namespace

// Gives the categories in table order with unique ids. Their ids and types are what the item and
// generator checks are later built from.
std::optional<std::vector<MiniMergeSharedCategory>> MiniMergeSharedConfigParser::ParseCategories(const std::string& json,
                                                                                                 const ErrorSink& error) {
    const auto rows = TryDeserialize(json, "sharedCategories", error);
    if (!rows) return std::nullopt;
    std::vector<MiniMergeSharedCategory> categories;
    std::set<std::string> seen;
    const bool ok = ForEachRow(*rows, "sharedCategories", error, [&](const nlohmann::json& row, RowCheck& check) {
        MiniMergeSharedCategory category;
        category.categoryId = check.Text(row, "categoryId");
        category.type = check.Type(row);
        // The checks below need complete fields, so a row with a bad cell stops here. Its id is
        // not entered in `seen`, and a later row with the same id is not called a duplicate
        // because of it.
        if (!check.ok()) return;
        category.currency = std::string(TableRow::Trim(TableRow::Text(row, "currency")));
        // The currency is mandatory only for the Currency type; other types may leave it blank,
        // and a filled one is kept. The branches form one chain, so a row gets at most one of
        // these messages and is stored only when neither applies.
        if (category.type == EItemType::Currency && category.currency.empty())
            check.Fail(fmt::format("category '{}' is type Currency but column 'currency' is missing or blank — it must name the "
                                   "core currency registry entry (e.g. CoinCurrency)",
                                   category.categoryId));
        else if (!seen.insert(category.categoryId).second)
            check.Fail(fmt::format("duplicate categoryId '{}'", category.categoryId));
        else
            categories.push_back(std::move(category));
    });
    if (!ok) return std::nullopt;
    return categories;
}

// An item has to name a category from knownCategoryIds, so with an empty set any item row is
// refused. Levels start at 1, while an amount of 0 is allowed.
std::optional<std::vector<MiniMergeSharedItem>> MiniMergeSharedConfigParser::ParseItems(const std::string& json,
                                                                                       const std::set<std::string>& knownCategoryIds,
                                                                                       const ErrorSink& error) {
    const auto rows = TryDeserialize(json, "sharedItems", error);
    if (!rows) return std::nullopt;
    std::vector<MiniMergeSharedItem> items;
    std::set<std::string> seen;
    const bool ok = ForEachRow(*rows, "sharedItems", error, [&](const nlohmann::json& row, RowCheck& check) {
        MiniMergeSharedItem item;
        item.id = check.Text(row, "id");
        item.categoryId = check.Text(row, "categoryId");
        item.lvl = check.Whole(row, "lvl", 1);
        item.amount = check.Whole(row, "amount", 0);
        if (!check.ok()) return;
        const std::string rewardId(TableRow::Trim(TableRow::Text(row, "rewardId")));
        // A blank cell leaves rewardId as nullopt rather than as an empty string, so its presence
        // alone tells that a reward was named.
        if (!rewardId.empty()) item.rewardId = rewardId;
        if (knownCategoryIds.count(item.categoryId) == 0)
            check.Fail(fmt::format("item '{}' names categoryId '{}', which the shared categories tab does not define", item.id,
                                   item.categoryId));
        else if (!seen.insert(item.id).second)
            check.Fail(fmt::format("duplicate item id '{}'", item.id));
        else
            items.push_back(std::move(item));
    });
    if (!ok) return std::nullopt;
    return items;
}

// The two id sets answer different questions: generatorItemIds says which items may have a tuning
// row, and knownItemIds says which items a variant may produce.
std::optional<std::vector<MiniMergeGeneratorTuning>> MiniMergeSharedConfigParser::ParseGenerators(
    const std::string& json, const std::set<std::string>& knownItemIds, const std::set<std::string>& generatorItemIds,
    const ErrorSink& error) {
    const auto rows = TryDeserialize(json, "sharedGenerators", error);
    if (!rows) return std::nullopt;
    std::vector<MiniMergeGeneratorTuning> generators;
    std::set<std::string> seen;
    const bool ok = ForEachRow(*rows, "sharedGenerators", error, [&](const nlohmann::json& row, RowCheck& check) {
        MiniMergeGeneratorTuning tuning;
        tuning.id = check.Text(row, "id");
        tuning.cooldownSec = check.Whole(row, "cooldownSec", 0);
        tuning.charges = check.Whole(row, "charges", 1);
        tuning.highestQualityFirstCharge = check.Boolean(row, "highestQualityFirstCharge");
        if (!check.ok()) return;
        // Seen from here on, so a repeat is named even when this row is refused below.
        if (!seen.insert(tuning.id).second) return check.Fail(fmt::format("duplicate generator id '{}'", tuning.id));
        if (generatorItemIds.count(tuning.id) == 0)
            return check.Fail(fmt::format(
                "'{}' is not a Generator-type item of the shared set — a tuning row for anything else can never be reached", tuning.id));
        if (knownItemIds.count(tuning.id) == 0) return check.Fail(fmt::format("'{}' is not an item of the shared set", tuning.id));
        // A missing or null list is not refused here. It leaves the total at 0, and the sum check
        // below then refuses the row.
        const auto variants = row.find("variants");
        if (variants != row.end() && !variants->is_null() && !variants->is_array())
            return check.Fail("column 'variants' is not a list");
        int total = 0;
        bool variantsOk = true;
        if (variants != row.end() && variants->is_array()) {
            for (const nlohmann::json& variantRow : *variants) {
                // Each variant gets its own check, so a bad one does not hide the problems of the
                // next. Its messages read like "sharedGenerators row 2 ('id'): ...".
                RowCheck variant(fmt::format("{} ('{}')", check.place(), tuning.id), error);
                if (!variantRow.is_object()) {
                    variant.Fail("a variant is not an object");
                    variantsOk = false;
                    continue;
                }
                // Braced initialisers are evaluated left to right, so a problem with the item id
                // is reported before one with the chance.
                MiniMergeProductVariant product{variant.Text(variantRow, "itemId", "variants[].itemId"),
                                                variant.Whole(variantRow, "chance", 1, "variants[].chance")};
                // Asking ok() first keeps a blank item id from being reported a second time as an
                // unknown item.
                if (variant.ok() && knownItemIds.count(product.itemId) == 0)
                    variant.Fail(fmt::format("produces '{}', which is not an item of the shared set", product.itemId));
                if (!variant.ok()) {
                    variantsOk = false;
                    continue;
                }
                total += product.chance;
                tuning.variants.push_back(std::move(product));
            }
        }
        // The variants have already reported their problems, so the row is refused silently.
        // Returning here also skips the sum check, whose total would lack the refused variants and
        // give a misleading second message.
        if (!variantsOk) return check.Reject();
        // The chances have to add up exactly: 60, 30 and 10 make 100 and pass, while 60 and 30
        // make 90 and the row is refused. Nothing is scaled to fit.
        if (total != _CHANCE_TOTAL)
            return check.Fail(fmt::format("'{}' product chances add up to {}, not {}", tuning.id, total, _CHANCE_TOTAL));
        generators.push_back(std::move(tuning));
    });
    if (!ok) return std::nullopt;
    return generators;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
