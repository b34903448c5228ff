#pragma once
#include <cstdint>
#include <string>

namespace platform::input {

// One step of typing, in the order the device reported it: text the device
// composed (UTF-8, already shaped by the keyboard layout) or an editing key.
// Held editing keys repeat.
struct TextEdit {
    enum class Kind : uint8_t { Insert, Backspace, Delete, Submit, Cancel };
    Kind kind = Kind::Insert;
    std::string text;

    bool operator==(const TextEdit&) const = default;
};

} // namespace platform::input
