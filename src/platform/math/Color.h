#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Linear 0..1 channels, as tint and alpha tweens interpolate them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional).
    static std::optional<Color> FromHex(std::string_view hex);

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation and value each 0..1 (hue wraps), alpha kept as given.
    static Color FromHsv(float h, float s, float v, float a = 1);
    // This colour's hue, saturation and value, each 0..1; alpha is not part of it.
    void ToHsv(float& h, float& s, float& v) const;

    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }

private:
    static constexpr uint8_t To8(float v) { return static_cast<uint8_t>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.0f + 0.5f); }
};

} // namespace platform
