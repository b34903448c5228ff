/*
 * Converts colours between hex text, HSV and float channels; text is parsed to bytes first, so a
 * malformed string yields nullopt and never a partly read colour.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromHsv(float h, float s, float v, float a) {
    // Keeps only the fraction, so 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h -= std::floor(h);
    const float scaled = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, giving 6 here; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

void Color::ToHsv(float& h, float& s, float& v) const {
    const float maxC = std::max({r, g, b});
    const float minC = std::min({r, g, b});
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0 ? delta / maxC : 0;
    if (delta <= 0) {
        h = 0;
        return;
    }
    // For {1, 0, 0.5} this gives -0.5, then -0.083 after the division, and the final step wraps it
    // to about 0.917.
    if (maxC == r) h = (g - b) / delta;
    else if (maxC == g) h = 2 + (b - r) / delta;
    else h = 4 + (r - g) / delta;
    h /= 6;
    if (h < 0) h += 1;
}

} // namespace platform
