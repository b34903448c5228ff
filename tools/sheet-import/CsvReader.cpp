/*
 * Turns comma-separated text into linked rows of named cells, found by index, by cell value or by
 * column. The file constructor and FromText both feed Parse, which takes the column names from the
 * first line and passes each later one through SplitLine. An unreadable file throws, while an
 * exception in a single row is logged and reading goes on. atRow hands out pointers into the
 * stored rows, which are valid only as long as that storage.
 */
#include "CsvReader.h"

#include "DebugImportLog.h"

#include "platform/core/Log.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Orchardy::Scripts::Editor {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Lines end at LF, CR or CRLF; a final terminator does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CRLF counts as one terminator: in "a\r\nb" the CR ends "a" and the LF is skipped, so no
        // empty line appears between them.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

} // namespace

CsvReader::CsvReader(const std::filesystem::path& path, IImportLog* log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str(), path.string(), log ? *log : DebugImportLog::instance());
}

CsvReader CsvReader::FromText(std::string_view text, std::string_view sourceName, IImportLog* log) {
    CsvReader reader;
    reader.Parse(text, sourceName, log ? *log : DebugImportLog::instance());
    return reader;
}

// Quote state starts anew with each line. A comma inside quotes is text, and a doubled quote is
// tested before a single one so that it yields one quote character: "a,b",c gives the cells a,b
// and c.
std::vector<std::string> CsvReader::SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ',' && !quoted) {
            cells.push_back(Trim(cell));
            cell.clear();
        } else if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cell.push_back('"');
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            cell.push_back(c);
        }
    }
    // The last cell keeps its spaces: the export never pads it.
    cells.push_back(std::move(cell));
    return cells;
}

void CsvReader::Parse(std::string_view text, std::string_view sourceName, IImportLog& log) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) return;

    // The header is split plainly: column names never need quoting.
    std::string_view header = lines[0];
    size_t start = 0;
    while (true) {
        const size_t comma = header.find(',', start);
        columns.push_back(Trim(header.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    platform::Log::Info("[SheetImport] {} Header: {}", sourceName, header);

    auto& rows = *rows_;
    rows.reserve(lines.size() - 1);
    for (size_t n = 1; n < lines.size(); ++n) {
        Row row;
        try {
            // Cells pair with columns by position: cells beyond the header are dropped, and a
            // short line leaves its last columns unset.
            const std::vector<std::string> cells = SplitLine(lines[n]);
            for (size_t i = 0; i < cells.size() && i < columns.size(); ++i) row.Set(columns[i], cells[i]);
        } catch (const std::exception& e) {
            log.Error(std::string(e.what()) + ", at row " + std::to_string(n - 1));
        }
        // A row that failed is still added, with the cells set so far, so row indexes keep
        // matching line positions.
        rows.push_back(std::move(row));
    }
    // Rows are linked only once all are in place, because the pointers aim into the vector: adding
    // rows later could move them and leave the links dangling.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].index = static_cast<int>(i);
        rows[i].prev = i > 0 ? &rows[i - 1] : nullptr;
        rows[i].next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        rows[i].table = &rows;
    }
}

const Row* CsvReader::atRow(int index) const {
    if (index < 0 || index >= rowCount()) return nullptr;
    return &(*rows_)[static_cast<size_t>(index)];
}

// Scans from the top, so the first of several matching rows wins.
const Row* CsvReader::atRow(const std::string& key, const std::string& value) const {
    for (const Row& row : *rows_) {
        const std::string* text = row[key];
        if (text && *text == value) return &row;
    }
    return nullptr;
}

std::vector<const std::string*> CsvReader::Column(const std::string& name) const {
    std::vector<const std::string*> cells;
    cells.reserve(rows_->size());
    for (const Row& row : *rows_) cells.push_back(row[name]);
    return cells;
}

} // namespace Orchardy::Scripts::Editor
