/*
 * Gives the render tests small textures painted texel by texel, named colours to paint them with,
 * and a tolerant pixel comparison whose failure message shows both colours.
 */
#pragma once
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace rendertest {

using platform::render::Rgba8;

// A texture painted by `paint(x, row)`, rows counted from the image's top.
inline std::shared_ptr<platform::render::Texture> Paint(int w, int h, const std::function<Rgba8(int, int)>& paint) {
    // In this format the bytes lie in memory as red, green, blue, alpha on any byte order, which
    // the writes to p[0] to p[3] rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = paint(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    // The texture takes the surface over, so it is not freed here.
    return platform::render::Texture::Adopt(s, "painted");
}

inline std::shared_ptr<platform::render::Texture> Solid(int w, int h, Rgba8 c) {
    return Paint(w, h, [c](int, int) { return c; });
}

// The channels are promoted to int before subtracting, so 0 - 255 is -255 and does not wrap. A
// difference equal to `tolerance` still passes.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string Str(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

} // namespace rendertest

// The arguments are pasted in more than once, so they should have no side effects.
#define EXPECT_PIXEL(device, x, row, colour)                                                                    \
    EXPECT_TRUE(rendertest::Near((device).ReadPixel((x), (row)), (colour)))                                     \
        << "pixel (" << (x) << "," << (row) << ") is " << rendertest::Str((device).ReadPixel((x), (row)))      \
        << ", expected " << rendertest::Str(colour)
