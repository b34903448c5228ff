#pragma once
// Cell readers for balance tables. Include from .cpp files only: it pulls in
// the JSON library. Rows hold strings (raw JSON for cells with lists); numbers
// are read with the invariant "C" rules, never the device's locale.
#include "data/static_data/TableError.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Data::TableRow {

inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The cell's text as it stands; none when the row lacks the member or holds null.
inline std::optional<std::string> Cell(const nlohmann::json& row, const char* column) {
    const auto found = row.find(column);
    if (found == row.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

inline std::string Text(const nlohmann::json& row, const char* column) { return Cell(row, column).value_or(std::string()); }

inline std::string Quote(std::string_view column, std::string_view text) {
    return "column '" + std::string(column) + "': '" + std::string(text) + "'";
}

inline int32_t ParseInt(std::string_view text, std::string_view column) {
    const std::string_view digits = Trim(text);
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) throw TableError(Quote(column, text) + " is not a whole number");
    return value;
}

inline float ParseDecimal(std::string_view text, std::string_view column) {
    const std::string_view digits = Trim(text);
    float value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (digits.empty() || ec != std::errc() || ptr != end) throw TableError(Quote(column, text) + " is not a decimal number");
    return value;
}

inline bool ParseBool(std::string_view text, std::string_view column) {
    const std::string_view word = Trim(text);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    throw TableError(Quote(column, text) + " is neither true nor false");
}

// Required cells: absent or empty is a conversion error.
inline int32_t RequiredInt(const nlohmann::json& row, const char* column) {
    const auto cell = Cell(row, column);
    if (!cell) throw TableError("column '" + std::string(column) + "' is missing");
    return ParseInt(*cell, column);
}

inline bool RequiredBool(const nlohmann::json& row, const char* column) {
    const auto cell = Cell(row, column);
    if (!cell) throw TableError("column '" + std::string(column) + "' is missing");
    return ParseBool(*cell, column);
}

// Cells of a record field: a member the row lacks keeps the empty value; a
// present cell must convert (an empty one does not).
inline int32_t IntIfPresent(const nlohmann::json& row, const char* column) {
    const auto cell = Cell(row, column);
    return cell ? ParseInt(*cell, column) : 0;
}

inline bool BoolIfPresent(const nlohmann::json& row, const char* column) {
    const auto cell = Cell(row, column);
    return cell ? ParseBool(*cell, column) : false;
}

// Optional number cells: absent or blank reads as `fallback`.
inline int32_t IntOr(const nlohmann::json& row, const char* column, int32_t fallback) {
    const auto cell = Cell(row, column);
    return cell && !IsBlank(*cell) ? ParseInt(*cell, column) : fallback;
}

inline bool BoolOr(const nlohmann::json& row, const char* column, bool fallback) {
    const auto cell = Cell(row, column);
    return cell && !IsBlank(*cell) ? ParseBool(*cell, column) : fallback;
}

enum class RowOrder { FileOrder, LastToFirst };

// Parses the table text and visits each row object; a problem inside a row is
// re-raised with the row's 1-based position in the file.
inline void ForEachRow(const std::string& fileData, const std::function<void(const nlohmann::json&)>& visit,
                       RowOrder order = RowOrder::FileOrder) {
    nlohmann::json rows;
    try {
        rows = platform::json::ParseJsonOrThrow(fileData);
    } catch (const nlohmann::json::parse_error& e) {
        throw TableError(std::string("not valid JSON: ") + e.what());
    }
    if (!rows.is_array()) throw TableError("the table is not a JSON array of rows");
    for (size_t n = 0; n < rows.size(); ++n) {
        const size_t i = order == RowOrder::FileOrder ? n : rows.size() - 1 - n;
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        if (!rows[i].is_object()) throw TableError(where + "not a row object");
        try {
            visit(rows[i]);
        } catch (const std::exception& e) {
            throw TableError(where + e.what());
        }
    }
}

} // namespace Orchardy::Scripts::Data::TableRow
