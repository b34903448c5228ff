/*
 * Lets import code step around a table without checking bounds first. A cell holds only
 * coordinates and a borrowed table pointer, and RowAt looks the row up again at each query, so the
 * table must outlive the cell. Coordinates outside the table are allowed and read as empty.
 */
#include "CsvCell.h"

#include "DebugImportLog.h"
#include "Row.h"

#include <cctype>
#include <exception>

namespace Orchardy::Scripts::Editor {

CsvCell::CsvCell(int x_, int y_, const std::vector<Row>* table_, IImportLog* log)
    : table(table_), x(x_), y(y_), log_(log) {}

const Row* CsvCell::RowAt() const {
    if (!table || x < 0 || x >= static_cast<int>(table->size())) return nullptr;
    return &(*table)[static_cast<size_t>(x)];
}

bool CsvCell::IsAttribute() const {
    const Row* row = RowAt();
    if (!row || y < 0 || y >= row->Length()) return false;
    const std::string& name = row->data[static_cast<size_t>(y)].first;
    static constexpr const char prefix[] = "attr";
    // Shorter names are turned away first, so the loop can index four characters: "ATTRPower"
    // matches, "Att" does not.
    if (name.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

CsvCell CsvCell::GetOffset(int dx, int dy) const { return CsvCell(x + dx, y + dy, table, log_); }

bool CsvCell::hasValue() const {
    const Row* row = RowAt();
    // A missing row and a missing cell both end as null here, which counts as no value.
    const std::string* text = row ? row->At(y) : nullptr;
    return text && !text->empty();
}

std::string CsvCell::GetValue() const {
    try {
        const Row* row = RowAt();
        const std::string* text = row ? row->At(y) : nullptr;
        return text ? *text : std::string();
    } catch (const std::exception& e) {
        (log_ ? *log_ : DebugImportLog::instance()).Error(e.what());
        return {};
    }
}

} // namespace Orchardy::Scripts::Editor
