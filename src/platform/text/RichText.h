#pragma once
#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::text {

// One character (or inline sprite) with the formatting in force where it stands.
struct TextElement {
    char32_t codepoint = 0;
    // Index into RichText::sprites for an inline sprite; -1 for a character.
    int16_t sprite = -1;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    // Multiplies the element's opacity, whatever its colour.
    float alpha = 1;
    // Pixel size at the label's own font size; auto-size scales it with the label.
    float size = 0;

    bool IsSprite() const { return sprite >= 0; }
};

struct RichText {
    std::vector<TextElement> elements;
    std::vector<std::string> sprites;

    void Clear() {
        elements.clear();
        sprites.clear();
    }
};

} // namespace platform::text
