#include "platform/remote_config/ConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform::remote_config {

std::optional<bool> ConfigValue::AsBool() const {
    std::string t = text_;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* yes : {"true", "1", "yes", "y", "on", "t"})
        if (t == yes) return true;
    for (const char* no : {"false", "0", "no", "n", "off", "f", ""})
        if (t == no) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::AsLong() const {
    int64_t v = 0;
    const char* end = text_.data() + text_.size();
    auto [p, ec] = std::from_chars(text_.data(), end, v);
    if (ec != std::errc() || p != end || text_.empty()) return std::nullopt;
    return v;
}

std::optional<double> ConfigValue::AsDouble() const {
    if (text_.empty() || std::isspace(static_cast<unsigned char>(text_.front()))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text_.c_str(), &end);
    if (end != text_.c_str() + text_.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace platform::remote_config
