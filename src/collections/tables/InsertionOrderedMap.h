#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Collections {

// A map by id that iterates in first-appearance order, as the album and the
// save validator expect; a later value with the same id replaces the earlier
// one in place.
template <class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    void InsertOrAssign(const std::string& key, Value value) {
        const auto found = _index.find(key);
        if (found != _index.end()) {
            _entries[found->second].second = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    Value* Find(const std::string& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    const Value* Find(const std::string& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    // Raises std::out_of_range naming the key.
    const Value& at(const std::string& key) const {
        const Value* value = Find(key);
        if (value == nullptr) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
        return *value;
    }
    bool contains(const std::string& key) const { return _index.contains(key); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() {
        _entries.clear();
        _index.clear();
    }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::map<std::string, size_t> _index;
};

} // namespace Orchardy::Scripts::Collections
