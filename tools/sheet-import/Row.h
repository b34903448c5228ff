#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Editor {

// One data line of a sheet: its cells by column name, in column order, linked
// to its neighbours so a cell left blank can inherit from the rows above.
class Row {
public:
    using Cells = std::vector<std::pair<std::string, std::string>>;

    Cells data;
    int index = -1;
    const Row* next = nullptr;
    const Row* prev = nullptr;
    const std::vector<Row>* table = nullptr;

    int Length() const { return static_cast<int>(data.size()); }
    int Count() const { return Length(); }
    std::vector<std::string> Keys() const;
    // The cell under `name`, none when the row lacks the column.
    const std::string* operator[](const std::string& name) const;
    // The cell at position i, none past the end.
    const std::string* At(int i) const;
    bool has(const std::string& key) const;
    std::string AtOrDefault(const std::string& key, const std::string& defaultValue) const;
    // This row's cell, or the nearest earlier row's; throws std::runtime_error when none has it.
    std::string GetLast(const std::string& key) const;

    // Stores a cell; a repeated column name replaces the earlier cell in its first position.
    void Set(const std::string& column, std::string text);
};

} // namespace Orchardy::Scripts::Editor
