/*
 * Looks cells up by scanning the row's columns in order, and treats a blank cell like a missing
 * one wherever a fallback applies. The lookups return pointers into the row's own cells, so adding
 * a column with Set can invalidate them.
 */
#include "Row.h"

#include <stdexcept>

namespace Orchardy::Scripts::Editor {

std::vector<std::string> Row::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(data.size());
    for (const auto& [name, text] : data) keys.push_back(name);
    return keys;
}

const std::string* Row::operator[](const std::string& name) const {
    for (const auto& [column, text] : data)
        if (column == name) return &text;
    return nullptr;
}

const std::string* Row::At(int i) const {
    if (i < 0 || i >= Length()) return nullptr;
    return &data[static_cast<size_t>(i)].second;
}

bool Row::has(const std::string& key) const {
    const std::string* text = (*this)[key];
    return text && !text->empty();
}

std::string Row::AtOrDefault(const std::string& key, const std::string& defaultValue) const {
    return has(key) ? *(*this)[key] : defaultValue;
}

// Walks the prev links upwards, starting with this row. With "A", "" and "" in three linked rows,
// the third returns "A"; blanks all the way up end in the throw.
std::string Row::GetLast(const std::string& key) const {
    for (const Row* row = this; row; row = row->prev)
        if (row->has(key)) return *(*row)[key];
    throw std::runtime_error(key + " not found; at[" + std::to_string(index) + "]");
}

void Row::Set(const std::string& column, std::string text) {
    for (auto& [name, existing] : data) {
        if (name == column) {
            existing = std::move(text);
            return;
        }
    }
    data.emplace_back(column, std::move(text));
}

} // namespace Orchardy::Scripts::Editor
