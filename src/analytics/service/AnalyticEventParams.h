#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orchardy::Scripts::Analytics {

// One boxed parameter value. monostate is "no value": the backends skip it.
using AnalyticValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// An event's parameters in insertion order, which is the order the backends
// receive them in. Setting a key that is already there replaces its value
// in place, so the base parameters keep an event's own key positions.
class AnalyticEventParams {
public:
    struct Entry {
        std::string key;
        AnalyticValue value;
    };

    void Set(std::string_view key, AnalyticValue value);
    // A string literal must not decay into the bool alternative.
    void Set(std::string_view key, const char* text) { Set(key, AnalyticValue(std::string(text))); }
    // A nullable int: no value becomes null.
    void SetNullable(std::string_view key, std::optional<int32_t> value);

    // Null when the key is absent.
    const AnalyticValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Orchardy::Scripts::Analytics
