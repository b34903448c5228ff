#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform::remote_config {

// Where a value came from. Only Remote values were sent by the server;
// Default ones are in-app defaults, Static is the empty value for a key
// nobody knows.
enum class ValueSource { Static, Default, Remote };

// One configuration value as text, with typed readings. A reading that does
// not fit gives nullopt, so the caller decides what a bad value means.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& AsString() const { return text_; }
    ValueSource source() const { return source_; }

    // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"/"" in any case.
    std::optional<bool> AsBool() const;
    // The whole text must be a decimal integer that fits 64 bits.
    std::optional<int64_t> AsLong() const;
    // The whole text must be a finite number.
    std::optional<double> AsDouble() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

} // namespace platform::remote_config
