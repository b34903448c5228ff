/*
 * Turns layout text into cells and a grid size, and computes the world rectangle such a grid
 * covers. Each row passes through text extraction, coordinate checks, a duplicate check and state
 * parsing; a row failing any of them is reported and skipped while the rest go on. Gaps in the
 * resulting grid are reported at the end.
 */
#include "mini_merge/layout/MiniMergeFieldData.h"

#include "platform/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

namespace Orchardy::Scripts::MiniMerge {

namespace {

using MergeField::ECellState;

// Half the height of a hex one unit wide corner to corner: sqrt(3)/4.
constexpr float kRowHalf = 0.4330127f;

// Every member is text to the layout; a number counts as the text it was written as.
std::string MemberText(const nlohmann::json& row, const char* key) {
    // A row that is no object, or a missing or null member, reads as empty text. Empty coordinates
    // or an empty state then reject the row, while an empty item id just means no item.
    if (!row.is_object()) return {};
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Plain integers: blanks around and one leading sign allowed, nothing else.
std::optional<int> ParseInteger(std::string_view text) {
    text = Trim(text);
    // Drops a plus sign because from_chars does not accept one. In "+-5" it is kept, so that text
    // fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Rejects overflow and leftovers, so "5.0" is no integer.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Names must match exactly, including case. "Blocked_3" gives blocker 3, while "Blocked_0" fails
// because 0 marks a cell without a blocker.
bool ParseState(const std::string& text, ECellState& state, int& blockerId) {
    blockerId = 0;
    if (text == "Open") state = ECellState::Open;
    else if (text == "SemiBlocked") state = ECellState::SemiBlocked;
    else if (text == "Removed") state = ECellState::Removed;
    else if (text.rfind("Blocked_", 0) == 0) {
        const auto number = ParseInteger(std::string_view(text).substr(8));
        if (!number || *number < 1) return false;
        state = ECellState::Blocked;
        blockerId = *number;
    } else return false;
    return true;
}

} // namespace

// For 3 columns and 2 rows the width is (4.5 + 0.5) * 0.5 = 2.5 and the height 5 * 0.433, about
// 2.17. The extra half row makes room for raised odd columns and is counted even for a single
// column.
platform::Rect MiniMergeFieldData::EvaluateWorldRect(int gridWidth, int gridHeight) {
    return {-0.5f, -kRowHalf, (static_cast<float>(gridWidth) * 1.5f + 0.5f) * 0.5f,
            (static_cast<float>(gridHeight) * 2 + 1) * kRowHalf};
}

MiniMergeFieldData MiniMergeFieldData::Parse(const std::string& json, const ErrorSink& onError) {
    MiniMergeFieldData data;
    std::string parseError;
    const auto rows = platform::json::ParseJson(json, &parseError);
    if (!rows) {
        onError("field: invalid json — " + parseError);
        return data;
    }
    if (!rows->is_null() && !rows->is_array()) {
        onError("field: invalid json — expected an array of rows");
        return data;
    }
    if (rows->is_null() || rows->empty()) {
        onError("field: no rows");
        return data;
    }
    std::set<std::pair<int, int>> seen;
    for (const auto& row : *rows) {
        const FieldRow raw{MemberText(row, "cellX"), MemberText(row, "cellY"), MemberText(row, "cellState"),
                           MemberText(row, "itemId")};
        const auto column = ParseInteger(raw.cellX);
        const auto line = ParseInteger(raw.cellY);
        if (!column || !line) {
            onError("field: bad coords '" + raw.cellX + "','" + raw.cellY + "'");
            continue;
        }
        if (*column < 0 || *line < 0) {
            onError(fmt::format("field: negative coords ({},{}) — the module drops such cells silently", *column, *line));
            continue;
        }
        // The position is recorded before the state is checked, so a row with a bad state is not
        // also reported as missing, but a later row for the same cell counts as a duplicate.
        if (!seen.insert({*column, *line}).second) {
            onError(fmt::format("field: duplicate cell ({},{})", *column, *line));
            continue;
        }
        MiniMergeCellSetup setup;
        if (!ParseState(raw.cellState, setup.state, setup.blockerId)) {
            onError("field: unknown cellState '" + raw.cellState + "'");
            continue;
        }
        setup.offset = {*column, *line};
        setup.initialItemId = raw.itemId;
        data.cells.push_back(std::move(setup));
        data.gridWidth = std::max(data.gridWidth, *column + 1);
        data.gridHeight = std::max(data.gridHeight, *line + 1);
    }
    // Accepted rows (0,0) and (1,1) alone make a 2 x 2 grid, so (0,1) and (1,0) are reported. The
    // cells stay absent from the result.
    for (int column = 0; column < data.gridWidth; ++column)
        for (int line = 0; line < data.gridHeight; ++line)
            if (!seen.count({column, line}))
                onError(fmt::format("field: missing cell ({},{}) — use an explicit Removed row for holes", column, line));
    return data;
}

} // namespace Orchardy::Scripts::MiniMerge
