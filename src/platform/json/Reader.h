#pragma once
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

// The value types a Reader converts by itself. Anything richer is read field
// by field through Object/Array.
template <typename T>
concept ReadableValue =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::int64_t> ||
    std::same_as<T, double> || std::same_as<T, float> || std::same_as<T, std::string> ||
    std::same_as<T, std::vector<int>> || std::same_as<T, std::vector<std::int64_t>> ||
    std::same_as<T, std::vector<double>> || std::same_as<T, std::vector<float>> ||
    std::same_as<T, std::vector<std::string>>;

// Reads one JSON value into typed fields and collects every problem it meets
// as text instead of throwing, so a broken balance or save can be reported as
// a whole and the feature can switch itself off.
//
// Problems name the path from the root: "items[3].lvl: expected integer, got
// string". The context names the root value itself in problems about it
// ("energy_balance: expected object, got array"). Nested readers made by
// Object/Array share the root's problem list.
//
// Rules: a missing member is a problem only for Required; null counts as
// missing for Optional; integers must be JSON integers inside the target's
// range; double/float accept any JSON number; no other conversions are made.
class Reader {
public:
    // `value` must outlive the reader and every nested reader.
    Reader(const nlohmann::json& value, std::string context);
    Reader(nlohmann::json&& value, std::string context) = delete;

    template <ReadableValue T>
    bool Required(std::string_view key, T& out);

    // A missing or null member sets `fallback` without a problem; a present
    // member of the wrong type sets `fallback` and is a problem.
    template <ReadableValue T>
    bool Optional(std::string_view key, T& out, const T& fallback);

    // Converts the reader's own value, e.g. each element of an array of numbers.
    template <ReadableValue T>
    bool Value(T& out);

    // Runs `read(Reader&)` on the member object. Required* report a missing
    // member; Optional* skip it silently (false, no problem).
    template <typename F>
    bool Object(std::string_view key, F&& read) { return WithObject(key, true, read); }
    template <typename F>
    bool OptionalObject(std::string_view key, F&& read) { return WithObject(key, false, read); }

    // Runs `readItem(Reader&)` on each element of the member array, in order.
    template <typename F>
    bool Array(std::string_view key, F&& readItem) { return WithArray(key, true, readItem); }
    template <typename F>
    bool OptionalArray(std::string_view key, F&& readItem) { return WithArray(key, false, readItem); }

    bool Has(std::string_view key) const;
    const nlohmann::json& value() const { return *value_; }
    const std::string& context() const { return context_; }
    // Path of this reader's value from the root; empty for the root.
    const std::string& path() const { return path_; }

    // Validation beyond types ("must be at least 1") goes into the same list.
    void AddProblem(std::string_view text);
    void AddProblem(std::string_view key, std::string_view text);

    const std::vector<std::string>& problems() const { return *problems_; }
    bool ok() const { return problems_->empty(); }
    // Empty when there is none.
    std::string FirstProblem() const;

private:
    Reader(const nlohmann::json& value, const Reader& parent, std::string path);

    template <typename F>
    bool WithObject(std::string_view key, bool required, F& read) {
        const nlohmann::json* member = Container(key, required, true);
        if (!member) return false;
        Reader child(*member, *this, ChildPath(key));
        read(child);
        return true;
    }

    template <typename F>
    bool WithArray(std::string_view key, bool required, F& readItem) {
        const nlohmann::json* member = Container(key, required, false);
        if (!member) return false;
        std::string base = ChildPath(key);
        for (size_t i = 0, n = ArraySize(*member); i < n; ++i) {
            Reader item(Element(*member, i), *this, base + "[" + std::to_string(i) + "]");
            readItem(item);
        }
        return true;
    }

    template <typename T>
    bool ReadInto(const std::string& where, const nlohmann::json& v, T& out);
    void ReportAtPath(const std::string& path, std::string_view text);
    // The member `key` when it is present with the wanted container type;
    // reports and returns null otherwise.
    const nlohmann::json* Container(std::string_view key, bool required, bool wantObject);
    // Null when this value is no object (reported once) or has no such member.
    const nlohmann::json* Member(std::string_view key);
    std::string ChildPath(std::string_view key) const;
    std::string Where(std::string_view childPath) const;
    static size_t ArraySize(const nlohmann::json& array);
    static const nlohmann::json& Element(const nlohmann::json& array, size_t index);

    const nlohmann::json* value_;
    std::string context_;
    std::string path_;
    std::shared_ptr<std::vector<std::string>> problems_;
    bool reportedNotObject_ = false;
};

} // namespace platform::json
