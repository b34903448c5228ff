#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// Header fields in the order they were added. Names compare without regard
// to case, as HTTP wants; the stored spelling is kept for sending.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    // Appends a field, even when one of the same name exists.
    void Add(std::string name, std::string value);
    // Replaces every field of that name by one field, kept at the first one's place.
    void Set(std::string_view name, std::string value);
    void Remove(std::string_view name);
    void Clear() { fields_.clear(); }

    // The first field of that name, or nullptr.
    const std::string* Find(std::string_view name) const;
    // The first field's value, or `fallback` when there is none.
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    const std::vector<Field>& fields() const { return fields_; }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    static bool NameEquals(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

} // namespace platform::net
