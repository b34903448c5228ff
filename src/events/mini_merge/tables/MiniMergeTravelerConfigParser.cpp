/*
 * Parses the traveler event's stages, merge products and collections tabs. Each parse function
 * gets its rows from TryDeserialize, reads cells as optional text through CellOf and checks them
 * with RequireText and RequireInt. Problems sent to `error` make the whole tab nullopt, while
 * those sent to `warn` leave it usable. Checking goes on after most row errors, so one run can
 * report several of them.
 */
#include "events/mini_merge/tables/MiniMergeTravelerConfigParser.h"

#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "platform/json/LimitedParse.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    // Without this return an all-blank text would pass npos to substr, which throws.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool IsBlank(const std::optional<std::string>& raw) { return !raw || Trim(*raw).empty(); }

// Brings a cell to text whichever way the sheet exported it: the number 3 and the string "3" both
// give "3", and true gives "true". Nulls, lists and objects count as missing. So does any cell of
// a row that is not an object, which is then reported through its mandatory columns.
std::optional<std::string> CellOf(const nlohmann::json& row, const std::string& key) {
    if (!row.is_object()) return std::nullopt;
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number() || found->is_boolean()) return found->dump();
    return std::nullopt;
}

std::string Where(const char* table, size_t index) { return fmt::format("{} row {}", table, index + 1); }

} // namespace

// Success can come with no rows, for "[]" or null. Whether that is acceptable is left to the
// caller: stages and collections refuse it, merge products only warn.
bool MiniMergeTravelerConfigParser::TryDeserialize(const std::string& json, const std::string& table, const Sink& error,
                                                   std::vector<nlohmann::json>& rows) {
    rows.clear();
    if (Trim(json).empty()) {
        error(table + ": empty file");
        return false;
    }
    try {
        const nlohmann::json parsed = platform::json::ParseJsonOrThrow(json);
        if (parsed.is_null()) return true;
        // Thrown inside the try on purpose of the flow below: the catch reports it with the same
        // "invalid json" prefix as a syntax error.
        if (!parsed.is_array()) throw std::runtime_error("the tab is not a JSON array of rows");
        rows.assign(parsed.begin(), parsed.end());
        return true;
    } catch (const std::exception& e) {
        error(table + ": invalid json — " + e.what());
        return false;
    }
}

bool MiniMergeTravelerConfigParser::IsBlankOrNotApplicable(const std::optional<std::string>& raw) {
    if (IsBlank(raw)) return true;
    std::string text = Trim(*raw);
    // toupper is undefined for negative values, so the characters are taken as unsigned char. The
    // effect is that "#n/a" matches as well.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text == "#N/A";
}

// On failure `value` is left empty, so no text from an earlier use of the variable remains in it.
bool MiniMergeTravelerConfigParser::RequireText(const std::optional<std::string>& raw, const std::string& where,
                                                const std::string& column, const Sink& error, std::string& value) {
    value.clear();
    if (IsBlank(raw)) {
        error(where + ": mandatory column '" + column + "' is missing or blank");
        return false;
    }
    value = Trim(*raw);
    return true;
}

// On failure `value` is 0, also when the number was readable but below `min`; the refused number
// appears only in the message.
bool MiniMergeTravelerConfigParser::RequireInt(const std::optional<std::string>& raw, const std::string& where,
                                               const std::string& column, int min, const Sink& error, int& value) {
    value = 0;
    if (IsBlank(raw)) {
        error(where + ": mandatory column '" + column + "' is missing or blank");
        return false;
    }
    const auto parsed = MiniMergeEventRepository::ParseInt(*raw);
    if (!parsed) {
        error(where + ": column '" + column + "' is not a whole number ('" + *raw + "')");
        return false;
    }
    if (*parsed < min) {
        error(fmt::format("{}: column '{}' must be >= {} (got {})", where, column, min, *parsed));
        return false;
    }
    value = *parsed;
    return true;
}

// Works in two passes. The first reads and orders the stage numbers, and the second reads the
// other cells in that order, because only then is it known which stage is the last and may lack a
// key or a door.
std::optional<std::vector<MiniMergeTravelerStage>> MiniMergeTravelerConfigParser::ParseStages(const std::string& json, const Sink& error) {
    std::vector<nlohmann::json> rows;
    if (!TryDeserialize(json, "stages", error, rows)) return std::nullopt;
    if (rows.empty()) {
        error("stages: no rows — the stage progression is mandatory");
        return std::nullopt;
    }
    bool ok = true;
    std::vector<std::pair<int, size_t>> numbered;
    for (size_t i = 0; i < rows.size(); ++i) {
        int stage = 0;
        // RequireInt stands to the left of `&&`, so it still runs, and reports, after an earlier
        // row has failed. Swapping the operands would stop at the first bad row.
        ok = RequireInt(CellOf(rows[i], "stage"), Where("stages", i), "stage", 1, error, stage) && ok;
        numbered.emplace_back(stage, i);
    }
    if (!ok) return std::nullopt;
    // Rows may come in any order. Stage cells 3, 1, 2 become the pairs (1, 1), (2, 2), (3, 0),
    // where the second number is the row's index in the tab.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // After sorting, position p has to hold stage p + 1, which catches gaps and repeats alike.
    // Stages 1, 2, 2 fail at the third position with 2 where 3 was expected, and 1, 3 fails at the
    // second.
    for (size_t p = 0; p < numbered.size(); ++p)
        if (numbered[p].first != static_cast<int>(p + 1)) {
            error(fmt::format("stages: stage numbers must be 1..{} contiguous — got {} where {} was expected", numbered.size(),
                              numbered[p].first, p + 1));
            return std::nullopt;
        }
    std::vector<MiniMergeTravelerStage> stages;
    for (size_t p = 0; p < numbered.size(); ++p) {
        const nlohmann::json& row = rows[numbered[p].second];
        const std::string where = Where("stages", p);
        const bool last = p + 1 == numbered.size();
        MiniMergeTravelerStage stage;
        stage.stage = numbered[p].first;
        // Read without a check, since the last stage may have no key. For the other stages
        // RequireText below reads it again and refuses a blank.
        stage.keyItemId = Trim(CellOf(row, "keyItemId").value_or(""));
        const auto x = CellOf(row, "doorPositionX");
        const auto y = CellOf(row, "doorPositionY");
        // Only a last stage with both cells blank goes without a door and keeps (0, 0). If just
        // one of them is filled, the checks below report the other as missing.
        if (last && IsBlank(x) && IsBlank(y)) {
            stages.push_back(stage);
            continue;
        }
        bool accepted = RequireInt(x, where, "doorPositionX", 0, error, stage.doorPosition.first);
        // The check comes before `&& accepted`, so a bad X does not hide a bad Y.
        accepted = RequireInt(y, where, "doorPositionY", 0, error, stage.doorPosition.second) && accepted;
        if (!last) accepted = RequireText(CellOf(row, "keyItemId"), where, "keyItemId", error, stage.keyItemId) && accepted;
        if (accepted) stages.push_back(stage);
        ok = ok && accepted;
    }
    if (!ok) return std::nullopt;
    return stages;
}

// An empty list and nullopt mean different things here: a tab without rows is usable and gives no
// side products, while a bad tab is refused.
std::optional<std::vector<MiniMergeMergeProductRow>> MiniMergeTravelerConfigParser::ParseMergeProducts(const std::string& json,
                                                                                                      const Sink& error,
                                                                                                      const Sink& warn) {
    std::vector<nlohmann::json> rows;
    if (!TryDeserialize(json, "mergeProducts", error, rows)) return std::nullopt;
    std::vector<MiniMergeMergeProductRow> products;
    if (rows.empty()) {
        warn("mergeProducts: no rows — no side products will spawn (tab not authored yet?)");
        return products;
    }
    bool ok = true;
    std::set<std::string> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = Where("mergeProducts", i);
        MiniMergeMergeProductRow product;
        if (!RequireText(CellOf(rows[i], "mergedItemId"), where, "mergedItemId", error, product.mergedItemId)) {
            ok = false;
            continue;
        }
        for (int column = 1; column <= SIDE_PRODUCT_COLUMNS; ++column) {
            const auto cell = CellOf(rows[i], "side" + std::to_string(column));
            // Unused columns are skipped, not stored as empty entries, so a "#N/A" between two
            // filled columns leaves no gap in the list. A missing cell counts as blank, so the
            // dereference is reached only with a value.
            if (!IsBlankOrNotApplicable(cell)) product.sideProducts.push_back(Trim(*cell));
        }
        // Skipped with a warning and without failing the tab. This comes before the duplicate
        // check, so a row without side products does not claim its id.
        if (product.sideProducts.empty()) {
            warn(fmt::format("{}: '{}' has no side products — row skipped (top-of-chain level, or forgot to fill side1..side{}?)", where,
                             product.mergedItemId, SIDE_PRODUCT_COLUMNS));
            continue;
        }
        if (!seen.insert(product.mergedItemId).second) {
            error(where + ": duplicate mergedItemId '" + product.mergedItemId + "'");
            ok = false;
            continue;
        }
        products.push_back(std::move(product));
    }
    if (!ok) return std::nullopt;
    return products;
}

// Reads one collection per row, plus the grand reward from the first row. Collections may share a
// group, and the group rules that span several rows are checked with the two containers below.
std::optional<MiniMergeTravelerCollectionsConfig> MiniMergeTravelerConfigParser::ParseCollections(const std::string& json,
                                                                                                const Sink& error, const Sink& warn) {
    std::vector<nlohmann::json> rows;
    if (!TryDeserialize(json, "collections", error, rows)) return std::nullopt;
    if (rows.empty()) {
        error("collections: no rows — the collection book is mandatory");
        return std::nullopt;
    }
    bool ok = true;
    MiniMergeTravelerCollectionsConfig config;
    std::set<std::string> categories;
    // Group name to the first row naming it, and to the row its completion rewards come from.
    std::vector<std::pair<std::string, size_t>> groupsInOrder;
    std::map<std::string, size_t> rewardRowOfGroup;
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string where = Where("collections", i);
        MiniMergeCollectionRow record;
        bool accepted = RequireText(CellOf(row, "category"), where, "category", error, record.category);
        accepted = RequireText(CellOf(row, "slotRewardType"), where, "slotRewardType", error, record.slotRewardType) && accepted;
        // Makes the reward columns fill from the left. With the first triple filled, the second
        // blank and the third filled, the third is refused.
        bool earlierGave = true;
        for (int k = 1; k <= COMPLETE_REWARD_COLUMNS; ++k) {
            const std::string idColumn = fmt::format("completeRewardId{}", k);
            const std::string typeColumn = fmt::format("completeRewardType{}", k);
            const std::string amountColumn = fmt::format("completeRewardAmount{}", k);
            const auto id = CellOf(row, idColumn);
            if (IsBlank(id)) {
                // A blank id means no reward in this triple, so a leftover type or amount is an
                // error and is not silently dropped.
                if (!IsBlank(CellOf(row, typeColumn)) || !IsBlank(CellOf(row, amountColumn))) {
                    error(where + ": '" + idColumn + "' is blank but the rest of the triple is filled");
                    accepted = false;
                }
                earlierGave = false;
                continue;
            }
            if (!earlierGave) {
                error(where + ": '" + idColumn + "' is filled while an earlier complete reward is blank — fill the reward columns in order");
                accepted = false;
                continue;
            }
            std::string type;
            int amount = 0;
            bool gave = RequireText(CellOf(row, typeColumn), where, typeColumn, error, type);
            gave = RequireInt(CellOf(row, amountColumn), where, amountColumn, 1, error, amount) && gave;
            // Only a complete triple is added; a partly filled one refuses the row.
            if (gave) record.completeRewards.emplace_back(Trim(*id), amount, type);
            accepted = accepted && gave;
            earlierGave = gave;
        }
        const auto grandId = CellOf(row, "grandRewardId");
        const auto grandType = CellOf(row, "grandRewardIdType");
        if (i == 0) {
            // True when exactly one of the two cells is blank. Both blank is fine and leaves
            // grandReward as nullopt.
            if (IsBlank(grandId) != IsBlank(grandType)) {
                error(where + ": the grand reward needs both 'grandRewardId' and 'grandRewardIdType' (or neither)");
                accepted = false;
            } else if (!IsBlank(grandId)) {
                config.grandReward = Rewards::RewardData(Trim(*grandId), GRAND_REWARD_AMOUNT, Trim(*grandType));
            }
        } else if (!IsBlank(grandId) || !IsBlank(grandType)) {
            warn(where + ": grandReward columns are only read from the first row — ignored here");
        }
        // A refused row does not enter its category or group below, so those checks work on
        // accepted rows only.
        if (!accepted) {
            ok = false;
            continue;
        }
        if (!categories.insert(record.category).second) {
            error(where + ": duplicate category '" + record.category + "'");
            ok = false;
            continue;
        }
        const std::string group = Trim(CellOf(row, "groupId").value_or(""));
        if (!group.empty()) {
            record.groupId = group;
            // A vector with a linear search keeps the groups in the order the tab first names
            // them, which is also the order of the clash messages at the end.
            if (std::none_of(groupsInOrder.begin(), groupsInOrder.end(), [&](const auto& g) { return g.first == group; }))
                groupsInOrder.emplace_back(group, i);
            // If rows 1, 2 and 4 share a group and only 2 and 4 have rewards, row 2 is remembered
            // and row 4 gets the warning. The map serves only this warning: both records keep
            // their completeRewards in the config.
            if (!record.completeRewards.empty()) {
                const auto first = rewardRowOfGroup.find(group);
                if (first != rewardRowOfGroup.end())
                    warn(where + ": group '" + group + "' already takes its completion reward from " +
                         fmt::format("row {} — these completeReward columns are IGNORED (the first ", first->second + 1) +
                         "row of a group wins)");
                else
                    rewardRowOfGroup.emplace(group, i);
            }
        }
        config.rows.push_back(std::move(record));
    }
    // Checked after the loop, because a category with the group's name may stand in a later row
    // than the group itself.
    for (const auto& [group, firstRow] : groupsInOrder)
        if (categories.count(group)) {
            error(fmt::format("collections row {}: groupId '{}' is also a category in this ", firstRow + 1, group) +
                  "tab — the two would share one bundle-claim key; rename the group");
            ok = false;
        }
    if (!ok) return std::nullopt;
    return config;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
