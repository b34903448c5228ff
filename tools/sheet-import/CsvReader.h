#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Row.h"

namespace Orchardy::Scripts::Editor {

class IImportLog;

// A sheet exported as CSV: a header line of column names, then one row per
// line. Quoted cells may hold commas and doubled quotes but not line breaks.
class CsvReader {
public:
    // Reads a file; throws std::runtime_error when it cannot be opened.
    explicit CsvReader(const std::filesystem::path& path, IImportLog* log = nullptr);
    static CsvReader FromText(std::string_view text, std::string_view sourceName, IImportLog* log = nullptr);

    std::vector<std::string> columns;
    const std::vector<Row>& rows() const { return *rows_; }

    int rowCount() const { return static_cast<int>(rows_->size()); }
    int colCount() const { return static_cast<int>(columns.size()); }
    auto begin() const { return rows_->begin(); }
    auto end() const { return rows_->end(); }
    const Row* atRow(int index) const;
    const Row* atRow(const std::string& key, const std::string& value) const;
    // Sheet rows count from 1 and row 1 is the header, so row 2 is the first data row.
    const Row* AtRealRow(int rowIndex) const { return atRow(rowIndex - 2); }
    const std::vector<std::string>& GetColumns() const { return columns; }
    // Each row's text under `name`, none where the row lacks it.
    std::vector<const std::string*> Column(const std::string& name) const;

    static std::vector<std::string> SplitLine(std::string_view line);

private:
    CsvReader() = default;
    void Parse(std::string_view text, std::string_view sourceName, IImportLog& log);

    // Held by pointer so rows keep their neighbour links when the reader moves.
    std::unique_ptr<std::vector<Row>> rows_ = std::make_unique<std::vector<Row>>();
};

} // namespace Orchardy::Scripts::Editor
