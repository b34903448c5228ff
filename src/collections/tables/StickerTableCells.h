#pragma once
// Cells shared by the sticker tables. Include from .cpp files only.
#include "collections/tables/StickerRecords.h"
#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::Collections::StickerTableCells {

// A number cell; absent or blank reads as 0, as an unset field.
inline int32_t Number(const nlohmann::json& row, const char* column) { return Data::TableRow::IntOr(row, column, 0); }

inline int32_t NumberInRange(const nlohmann::json& row, const char* column, int32_t min, int32_t max, const char* what) {
    const int32_t value = Number(row, column);
    if (value < min || value > max)
        throw Data::TableError(Data::TableRow::Quote(column, std::to_string(value)) + " is not " + what);
    return value;
}

// The row's key; blank means the row is skipped.
inline std::string Key(const nlohmann::json& row, const char* column) {
    const std::string key = Data::TableRow::Text(row, column);
    return Data::TableRow::IsBlank(key) ? std::string() : key;
}

} // namespace Orchardy::Scripts::Collections::StickerTableCells
