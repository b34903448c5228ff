#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::Editor {

class IImportLog;
class Row;

// A cell addressed by row x and position y in a read table.
class CsvCell {
public:
    CsvCell(int x, int y, const std::vector<Row>* table, IImportLog* log = nullptr);

    // The cell's column name starts with "Attr", in any case.
    bool IsAttribute() const;
    CsvCell GetOffset(int dx, int dy) const;
    bool hasValue() const;
    // The empty text past the last row or the row's last cell.
    std::string GetValue() const;

    const std::vector<Row>* table;
    int x;
    int y;

private:
    const Row* RowAt() const;
    IImportLog* log_;
};

} // namespace Orchardy::Scripts::Editor
