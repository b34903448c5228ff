/*
 * Keeps header fields in one flat list searched from the front, so order and repeated names
 * survive. Lookup, Set and Remove all match names through NameEquals, which folds ASCII letters
 * only.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace platform::net {

namespace {
// Independent of the locale; bytes outside A to Z pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

bool HttpHeaders::NameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HttpHeaders::Set(std::string_view name, std::string value) {
    auto first = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return NameEquals(f.first, name); });
    if (first == fields_.end()) {
        fields_.emplace_back(std::string(name), std::move(value));
        return;
    }
    first->second = std::move(value);
    auto keep = first - fields_.begin();
    // Starts past the kept field: setting "a" on A, B, a, C writes the value into A and drops the
    // later a, leaving A, B, C.
    auto rest = std::remove_if(fields_.begin() + keep + 1, fields_.end(),
                               [&](const Field& f) { return NameEquals(f.first, name); });
    fields_.erase(rest, fields_.end());
}

void HttpHeaders::Remove(std::string_view name) {
    auto rest = std::remove_if(fields_.begin(), fields_.end(), [&](const Field& f) { return NameEquals(f.first, name); });
    fields_.erase(rest, fields_.end());
}

// The pointer aims into the list, so adding or removing fields can invalidate it.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& f : fields_)
        if (NameEquals(f.first, name)) return &f.second;
    return nullptr;
}

std::string HttpHeaders::Get(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find(name);
    return value ? *value : std::string(fallback);
}

} // namespace platform::net
