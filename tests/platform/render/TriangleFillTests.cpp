#include "platform/render/TriangleFill.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace platform::render;

namespace {

constexpr int kW = 40, kH = 30;

struct Pixels {
    int w, h;
    std::vector<uint8_t> bytes;
    Pixels(int width, int height) : w(width), h(height), bytes(static_cast<size_t>(width) * height * 4) {}
    uint8_t* At(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * w + x) * 4; }
    FillSurface Surface() { return {bytes.data(), w * 4, w, h}; }
    FillTexture Texture() const { return {bytes.data(), w * 4, w, h}; }
};

// A background every channel of which differs from pixel to pixel, alpha under 255, so a blend shows.
Pixels Background(int w = kW, int h = kH) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* b = p.At(x, y);
            b[0] = static_cast<uint8_t>(x * 6);
            b[1] = static_cast<uint8_t>(y * 8);
            b[2] = static_cast<uint8_t>(x * y);
            b[3] = static_cast<uint8_t>(100 + x + y);
        }
    return p;
}

// A 5 x 4 picture, each texel its own colour, one column see-through, one half transparent.
Pixels Art() {
    Pixels p(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            uint8_t* b = p.At(x, y);
            b[0] = static_cast<uint8_t>(40 * x + 30);
            b[1] = static_cast<uint8_t>(60 * y + 20);
            b[2] = static_cast<uint8_t>(200 - 30 * x);
            b[3] = x == 3 ? 0 : x == 1 ? 128 : 255;
        }
    return p;
}

// The rules the fill promises, pixel by pixel with no cleverness: corners cut
// towards zero, a pixel filled when its centre is inside (on an edge: when
// that edge is a left or top one), texel columns from the corners' cut
// coordinates with the far ones pulled in by one, weighted by the edge
// functions and rounded down; SDL's rounding of modulation and blending.
void Reference(Pixels& out, FillClip clip, const Pixels* art, const std::vector<FillVertex>& v,
               const std::vector<int>& indices, FillBlend blend) {
    clip = {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, out.w), std::min(clip.y1, out.h)};
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        std::array<FillVertex, 3> t;
        bool bad = false;
        for (int i = 0; i < 3; ++i) {
            const int index = indices[k + i];
            if (index < 0 || index >= static_cast<int>(v.size())) bad = true;
            else t[i] = v[index];
        }
        if (bad) continue;
        int64_t x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = static_cast<int64_t>(t[i].x);
            y[i] = static_cast<int64_t>(t[i].y);
        }
        const auto cross = [&](int a, int b, int64_t px, int64_t py) { // doubled coordinates
            return (2 * x[b] - 2 * x[a]) * (py - 2 * y[a]) - (2 * y[b] - 2 * y[a]) * (px - 2 * x[a]);
        };
        int64_t area = cross(0, 1, 2 * x[2], 2 * y[2]);
        if (area == 0) continue;
        const int64_t sign = area > 0 ? 1 : -1;
        area *= sign;
        const auto owns = [&](int a, int b) {
            const int64_t dx = (x[b] - x[a]) * sign, dy = (y[b] - y[a]) * sign;
            return dy < 0 || (dy == 0 && dx > 0);
        };
        int64_t tu[3], tv[3];
        if (art) {
            for (int i = 0; i < 3; ++i) {
                tu[i] = static_cast<int64_t>(std::clamp(t[i].u * art->w, 0.0f, static_cast<float>(art->w)));
                tv[i] = static_cast<int64_t>(std::clamp(t[i].v * art->h, 0.0f, static_cast<float>(art->h)));
            }
            for (int64_t* c : {tu, tv}) {
                const int64_t lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
                for (int i = 0; i < 3 && hi > lo; ++i)
                    if (c[i] == hi) --c[i];
            }
        }
        for (int py = clip.y0; py < clip.y1; ++py)
            for (int px = clip.x0; px < clip.x1; ++px) {
                const int64_t X = 2 * px + 1, Y = 2 * py + 1;
                const int64_t w0 = cross(1, 2, X, Y) * sign, w1 = cross(2, 0, X, Y) * sign, w2 = cross(0, 1, X, Y) * sign;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !owns(1, 2)) || (w1 == 0 && !owns(2, 0)) || (w2 == 0 && !owns(0, 1))) continue;
                const auto mix = [&](int64_t a, int64_t b, int64_t c) { return (w0 * a + w1 * b + w2 * c) / area; };
                uint32_t c[4];
                for (int ch = 0; ch < 4; ++ch) {
                    const auto get = [&](const FillVertex& f) { return ch == 0 ? f.r : ch == 1 ? f.g : ch == 2 ? f.b : f.a; };
                    c[ch] = static_cast<uint32_t>(mix(get(t[0]), get(t[1]), get(t[2])));
                }
                uint32_t s[4] = {c[0], c[1], c[2], c[3]};
                if (art) {
                    const int64_t cu = std::clamp<int64_t>(mix(tu[0], tu[1], tu[2]), 0, art->w - 1);
                    const int64_t cv = std::clamp<int64_t>(mix(tv[0], tv[1], tv[2]), 0, art->h - 1);
                    const uint8_t* texel = const_cast<Pixels*>(art)->At(static_cast<int>(cu), static_cast<int>(cv));
                    for (int ch = 0; ch < 4; ++ch) s[ch] = texel[ch] * c[ch] / 255;
                }
                uint8_t* d = out.At(px, py);
                const uint32_t a = s[3];
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = blend == FillBlend::Blend ? static_cast<uint8_t>(s[ch] * a / 255 + d[ch] * (255 - a) / 255)
                                                      : static_cast<uint8_t>(std::min<uint32_t>(255, d[ch] + s[ch] * a / 255));
                if (blend == FillBlend::Blend) d[3] = static_cast<uint8_t>(a + d[3] * (255 - a) / 255);
            }
    }
}

FillVertex V(float x, float y, float u, float v, std::array<uint8_t, 4> c = {255, 255, 255, 255}) {
    return {x, y, c[0], c[1], c[2], c[3], u, v};
}

struct Case {
    const char* what;
    std::vector<FillVertex> vertices;
    std::vector<int> indices;
    FillClip clip{0, 0, kW, kH};
    bool textured = true;
    FillBlend blend = FillBlend::Blend;
    // Whether any pixel is expected to change: a case that changes nothing proves little on its own.
    bool draws = true;
};

int ChangedPixels(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (size_t i = 0; i < a.bytes.size(); i += 4) n += std::memcmp(&a.bytes[i], &b.bytes[i], 4) != 0;
    return n;
}

} // namespace

TEST(TriangleFill, DrawsWhatThePixelByPixelRulesDraw) {
    const std::array<uint8_t, 4> tint{200, 120, 60, 180};
    const std::vector<Case> cases = {
        {"a large triangle over the picture", {V(2.5f, 1.2f, 0, 0), V(37.9f, 4.4f, 1, 0), V(9.1f, 28.7f, 0.2f, 1)}, {0, 1, 2}},
        {"the same wound the other way", {V(2.5f, 1.2f, 0, 0), V(9.1f, 28.7f, 0.2f, 1), V(37.9f, 4.4f, 1, 0)}, {0, 1, 2}},
        {"a collinear triangle", {V(1, 1, 0, 0), V(10, 10, 1, 0), V(20, 20, 0, 1)}, {0, 1, 2}, {0, 0, kW, kH}, true, FillBlend::Blend, false},
        {"corners cut into one pixel", {V(5.1f, 5.2f, 0, 0), V(5.9f, 5.3f, 1, 0), V(5.4f, 5.8f, 0, 1)}, {0, 1, 2}, {0, 0, kW, kH}, true, FillBlend::Blend, false},
        {"wholly off the target", {V(-30, -5, 0, 0), V(-2, -20, 1, 0), V(-10, -1, 0, 1)}, {0, 1, 2}, {0, 0, kW, kH}, true, FillBlend::Blend, false},
        {"partly off, corners on both sides of zero", {V(-12.7f, -3.5f, 0, 0), V(25.3f, -0.4f, 1, 0), V(-0.6f, 41.2f, 1, 1)}, {0, 1, 2}},
        {"cut by a clip rectangle", {V(0, 0, 0, 0), V(40, 0, 1, 0), V(0, 30, 0, 1), V(40, 30, 1, 1)}, {0, 1, 2, 1, 3, 2}, {7, 5, 23, 19}},
        {"a sliver one pixel wide", {V(3, 2, 0, 0), V(4.2f, 2, 1, 0), V(36.5f, 27.9f, 1, 1)}, {0, 1, 2}},
        {"a flat sliver along a row", {V(1, 10, 0, 0), V(39, 10.6f, 1, 0), V(20, 11.4f, 0.5f, 1)}, {0, 1, 2}},
        {"a tinted, translucent triangle", {V(3, 3, 0, 0, tint), V(36, 6, 1, 0, tint), V(12, 27, 1, 1, tint)}, {0, 1, 2}},
        {"colours differing per corner", {V(3, 3, 0, 0, {255, 0, 0, 255}), V(36, 6, 1, 0, {0, 255, 0, 128}), V(12, 27, 1, 1, {0, 0, 255, 0})}, {0, 1, 2}},
        {"added light", {V(3, 3, 0, 0, tint), V(36, 6, 1, 0, tint), V(12, 27, 1, 1, tint)}, {0, 1, 2}, {0, 0, kW, kH}, true, FillBlend::Add},
        {"a see-through colour", {V(3, 3, 0, 0, {255, 255, 255, 0}), V(36, 6, 1, 0, {255, 255, 255, 0}), V(12, 27, 1, 1, {255, 255, 255, 0})}, {0, 1, 2}, {0, 0, kW, kH}, true, FillBlend::Blend, false},
        {"a colour without a picture", {V(3, 3, 0, 0, tint), V(36, 6, 0, 0, {10, 250, 90, 255}), V(12, 27, 0, 0, tint)}, {0, 1, 2}, {0, 0, kW, kH}, false},
        {"indices past the vertices skipped", {V(2, 2, 0, 0), V(30, 3, 1, 0), V(4, 25, 0, 1)}, {0, 1, 5, 0, 1, 2, -1, 0, 1}},
        {"a clip past the target's edges", {V(-5, -5, 0, 0), V(50, -5, 1, 0), V(-5, 40, 0, 1)}, {0, 1, 2}, {-10, -10, 100, 100}},
        {"an empty clip", {V(2, 2, 0, 0), V(30, 3, 1, 0), V(4, 25, 0, 1)}, {0, 1, 2}, {20, 10, 20, 30}, true, FillBlend::Blend, false},
        // Upright quads: each row reads one row of texels.
        {"an upright quad at a texel a pixel", {V(6, 4, 0, 0), V(10, 4, 1, 0), V(6, 8, 0, 1), V(10, 8, 1, 1)}, {0, 1, 2, 1, 3, 2}},
        {"an upright quad at a texel a pixel, tinted", {V(6, 4, 0, 0, tint), V(10, 4, 1, 0, tint), V(6, 8, 0, 1, tint), V(10, 8, 1, 1, tint)}, {0, 1, 2, 1, 3, 2}},
        {"an upright quad magnified, tinted and translucent", {V(2.4f, 3.7f, 0, 0, tint), V(33.2f, 3.7f, 1, 0, tint), V(2.4f, 26.1f, 0, 1, tint), V(33.2f, 26.1f, 1, 1, tint)}, {0, 1, 2, 1, 3, 2}},
        {"an upright quad white but translucent, cut by a clip", {V(1, 2, 0, 0, {255, 255, 255, 90}), V(39, 2, 1, 0, {255, 255, 255, 90}), V(1, 29, 0, 1, {255, 255, 255, 90}), V(39, 29, 1, 1, {255, 255, 255, 90})}, {0, 1, 2, 1, 3, 2}, {5, 3, 31, 22}},
        {"an upright quad shrunk, mirrored", {V(30, 5, 0, 0), V(27, 5, 1, 0), V(30, 8, 0, 1), V(27, 8, 1, 1)}, {0, 1, 2, 1, 3, 2}},
    };
    const Pixels art = Art();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pixels expected = Background(), actual = Background();
        Reference(expected, c.clip, c.textured ? &art : nullptr, c.vertices, c.indices, c.blend);
        const FillTexture texture = art.Texture();
        FillTriangles(actual.Surface(), c.clip, c.textured ? &texture : nullptr, c.vertices, c.indices, c.blend);
        EXPECT_EQ(ChangedPixels(expected, actual), 0);
        EXPECT_EQ(ChangedPixels(Background(), actual) > 0, c.draws);
    }
}

// A translucent square as a grid of triangles whose corners do not lie on
// pixel centres (and a fan of slivers round a point): every pixel inside is
// blended exactly once, none left out, none twice.
TEST(TriangleFill, TrianglesSharingEdgesFillEachPixelOnce) {
    const std::array<uint8_t, 4> glass{255, 255, 255, 100};
    Pixels white(1, 1);
    std::memset(white.bytes.data(), 255, 4);
    const FillTexture texture = white.Texture();
    std::vector<FillVertex> vertices;
    std::vector<int> grid;
    // A 5 x 4 grid over (2.3, 3.6) .. (37.3, 27.6), its inner corners jittered.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-1.7f, 1.7f);
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 5; ++i) {
            const bool inner = i > 0 && i < 5 && j > 0 && j < 4;
            vertices.push_back(V(2.3f + 7 * i + (inner ? jitter(random) : 0), 3.6f + 6 * j + (inner ? jitter(random) : 0), 0, 0, glass));
        }
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            const int a = j * 6 + i, b = a + 1, c = a + 6, d = c + 1;
            // Alternate diagonals, both windings.
            if ((i + j) % 2) grid.insert(grid.end(), {a, b, d, a, d, c});
            else grid.insert(grid.end(), {a, c, b, b, c, d});
        }
    Pixels once = Background();
    // The square drawn as two triangles is the single blend every pixel must get.
    const std::vector<FillVertex> square = {vertices[0], vertices[5], vertices[29], vertices[24]};
    FillTriangles(once.Surface(), {0, 0, kW, kH}, &texture, square, std::vector<int>{0, 1, 2, 0, 2, 3}, FillBlend::Blend);
    Pixels pieces = Background();
    FillTriangles(pieces.Surface(), {0, 0, kW, kH}, &texture, vertices, grid, FillBlend::Blend);
    EXPECT_EQ(ChangedPixels(once, pieces), 0);
    EXPECT_GT(ChangedPixels(Background(), pieces), 30 * 20);

    // Twelve slivers round a centre off the pixel grid, making a dodecagon.
    std::vector<FillVertex> fan = {V(20.4f, 15.3f, 0, 0, glass)};
    std::vector<int> slices, outline;
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 6;
        fan.push_back(V(20.4f + 13 * std::cos(a), 15.3f + 12 * std::sin(a), 0, 0, glass));
    }
    for (int k = 0; k < 12; ++k) {
        slices.insert(slices.end(), {0, 1 + k, 1 + (k + 1) % 12});
        if (k >= 2) outline.insert(outline.end(), {1, k, k + 1}); // the same polygon as a fan from a corner
    }
    Pixels fromCentre = Background(), fromCorner = Background();
    FillTriangles(fromCentre.Surface(), {0, 0, kW, kH}, &texture, fan, slices, FillBlend::Blend);
    FillTriangles(fromCorner.Surface(), {0, 0, kW, kH}, &texture, fan, outline, FillBlend::Blend);
    EXPECT_EQ(ChangedPixels(fromCentre, fromCorner), 0);
}

// Redrawing a changed rectangle cuts every mesh to it: the cut must draw
// exactly the pixels the whole draws there, and nothing outside.
TEST(TriangleFill, ACutDrawsTheWholesPixels) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-8, 48), unit(0, 1);
    Pixels art(17, 11);
    for (uint8_t& b : art.bytes) b = static_cast<uint8_t>(random());
    const FillTexture texture = art.Texture();
    int drawn = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<FillVertex> v;
        for (int i = 0; i < 6; ++i)
            v.push_back(V(at(random), at(random), unit(random), unit(random),
                          {static_cast<uint8_t>(random()), 255, static_cast<uint8_t>(random()), static_cast<uint8_t>(random())}));
        const std::vector<int> indices = {0, 1, 2, 3, 4, 5};
        const int x0 = static_cast<int>(random() % kW), y0 = static_cast<int>(random() % kH);
        const FillClip clip{x0, y0, x0 + 1 + static_cast<int>(random() % 20), y0 + 1 + static_cast<int>(random() % 15)};
        const FillBlend blend = trial % 4 == 0 ? FillBlend::Add : FillBlend::Blend;
        Pixels whole = Background(), cut = Background();
        FillTriangles(whole.Surface(), {0, 0, kW, kH}, &texture, v, indices, blend);
        FillTriangles(cut.Surface(), clip, &texture, v, indices, blend);
        const Pixels base = Background();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                const uint8_t* want = inside ? whole.At(x, y) : const_cast<Pixels&>(base).At(x, y);
                ASSERT_EQ(std::memcmp(want, cut.At(x, y), 4), 0) << "trial " << trial << " pixel " << x << ", " << y;
                drawn += inside && std::memcmp(want, const_cast<Pixels&>(base).At(x, y), 4) != 0;
            }
    }
    EXPECT_GT(drawn, 1000);
}

// Turned quads (a skeleton's parts) from a part of a larger sheet held alone,
// its rows further apart than its width: every texel they pick is the sheet's,
// found through the part's own offset and pitch.
TEST(TriangleFill, TurnedQuadsFromAHeldPartDrawWhatTheRulesDraw) {
    std::mt19937 random(11);
    Pixels sheet(64, 48);
    for (uint8_t& b : sheet.bytes) b = static_cast<uint8_t>(random());
    for (size_t i = 3; i < sheet.bytes.size(); i += 4) // opaque, see-through and between
        sheet.bytes[i] = i % 12 == 3 ? 255 : i % 12 == 7 ? 0 : sheet.bytes[i];
    constexpr int kPartX = 10, kPartY = 8, kPartW = 40, kPartH = 32, kPadded = kPartW + 7;
    std::vector<uint8_t> held(static_cast<size_t>(kPadded) * kPartH * 4, 0xEE);
    for (int y = 0; y < kPartH; ++y)
        std::memcpy(&held[static_cast<size_t>(y) * kPadded * 4], sheet.At(kPartX, kPartY + y), kPartW * 4);
    const FillTexture part{held.data(), kPadded * 4, sheet.w, sheet.h, kPartX, kPartY};

    struct Turned {
        const char* what;
        float angle, width, height; // radians; output pixels
        std::array<uint8_t, 4> corners[4];
        FillBlend blend = FillBlend::Blend;
    };
    const std::array<uint8_t, 4> white{255, 255, 255, 255}, tint{210, 140, 70, 200};
    const std::vector<Turned> cases = {
        {"about a texel a pixel, turned a little", 0.07f, 34, 28, {white, white, white, white}},
        {"about a texel a pixel, turned a lot", 2.3f, 30, 26, {white, white, white, white}},
        {"shrunk and turned", -0.6f, 17, 13, {white, white, white, white}},
        {"magnified and turned", 0.9f, 55, 44, {white, white, white, white}},
        {"tinted and translucent", -1.2f, 33, 27, {tint, tint, tint, tint}},
        {"a colour per corner", 0.4f, 32, 29, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 40}, white}},
        {"added light", 1.7f, 31, 24, {tint, tint, tint, tint}, FillBlend::Add},
        {"mirrored", 0.25f, -32, 27, {white, white, white, white}},
    };
    const float u0 = 12.0f / 64, u1 = 47.0f / 64, v0 = 10.0f / 48, v1 = 38.0f / 48;
    for (const Turned& c : cases) {
        SCOPED_TRACE(c.what);
        const float cs = std::cos(c.angle), sn = std::sin(c.angle);
        const auto corner = [&](float sx, float sy, float u, float v, const std::array<uint8_t, 4>& colour) {
            const float dx = sx * c.width / 2, dy = sy * c.height / 2;
            return V(20.3f + dx * cs - dy * sn, 15.6f + dx * sn + dy * cs, u, v, colour);
        };
        const std::vector<FillVertex> quad = {corner(-1, -1, u0, v0, c.corners[0]), corner(1, -1, u1, v0, c.corners[1]),
                                              corner(1, 1, u1, v1, c.corners[2]), corner(-1, 1, u0, v1, c.corners[3])};
        const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
        Pixels expected = Background(), actual = Background();
        Reference(expected, {0, 0, kW, kH}, &sheet, quad, indices, c.blend);
        FillTriangles(actual.Surface(), {0, 0, kW, kH}, &part, quad, indices, c.blend);
        EXPECT_EQ(ChangedPixels(expected, actual), 0);
        EXPECT_GT(ChangedPixels(Background(), actual), 100);
    }
}

// SDL's software renderer over a surface, with a texture of random texels,
// to draw what the fill must match.
struct SdlCanvas {
    int w, h;
    SDL_Surface* target;
    SDL_Renderer* r;
    Pixels art;
    SDL_Texture* texture = nullptr;
    FillTexture picture;

    SdlCanvas(int width, int height, int artW, int artH, std::mt19937& random, uint32_t format = SDL_PIXELFORMAT_RGBA32)
        : w(width), h(height), target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          r(SDL_CreateSoftwareRenderer(target)), art(artW, artH) {
        for (uint8_t& b : art.bytes) b = static_cast<uint8_t>(random());
        if (r) texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, art.w, art.h);
        if (texture) SDL_UpdateTexture(texture, nullptr, art.bytes.data(), art.w * 4);
        picture = art.Texture();
    }
    ~SdlCanvas() {
        if (r) SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // What SDL draws of the geometry over the test's background, inside the clip (none: the whole surface).
    Pixels Draw(const SDL_Vertex* vertices, int count, const int* indices, int indexCount, const SDL_Rect* clip, FillBlend blend) {
        SDL_SetTextureBlendMode(texture, blend == FillBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        Pixels drawn = Background(w, h);
        std::memcpy(target->pixels, drawn.bytes.data(), drawn.bytes.size());
        SDL_RenderSetClipRect(r, clip);
        SDL_RenderGeometry(r, texture, vertices, count, indices, indexCount);
        SDL_RenderFlush(r);
        std::memcpy(drawn.bytes.data(), target->pixels, drawn.bytes.size());
        return drawn;
    }
};

// The surfaces the fill writes: the off-screen device's, and the two a
// window's surface has (blue first; an XRGB8888 pixel's fourth byte is not
// part of it, and SDL writes it differently from one routine to the next).
struct TargetFormat {
    const char* what;
    uint32_t format;
    bool bgr;
    bool alpha;
};
constexpr TargetFormat kFormats[] = {
    {"RGBA32", SDL_PIXELFORMAT_RGBA32, false, true},
    {"XRGB8888", SDL_PIXELFORMAT_XRGB8888, true, false},
    {"BGRA32", SDL_PIXELFORMAT_BGRA32, true, true},
};

// Pixels that differ in a byte the format keeps.
int DifferentPixels(const Pixels& a, const Pixels& b, const TargetFormat& format) {
    int n = 0;
    for (size_t i = 0; i < a.bytes.size(); i += 4)
        n += std::memcmp(&a.bytes[i], &b.bytes[i], format.alpha ? 4 : 3) != 0;
    return n;
}

// The software device used to draw meshes with SDL's software triangles; the
// fill keeps their pixels, so a mesh looks as it did in every screenshot, on
// the off-screen surface and on a window's.
TEST(TriangleFill, MatchesSdlsSoftwareTriangles) {
    for (const TargetFormat& format : kFormats) {
    SCOPED_TRACE(format.what);
    constexpr int w = 72, h = 56;
    std::mt19937 random(19);
    SdlCanvas sdlCanvas(w, h, 13, 9, random, format.format);
    ASSERT_NE(sdlCanvas.texture, nullptr) << SDL_GetError();
    std::uniform_real_distribution<float> at(-10, 80), unit(0, 1);
    int compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const FillBlend blend = trial % 3 == 0 ? FillBlend::Add : FillBlend::Blend;
        SDL_Vertex sdl[3];
        std::vector<FillVertex> ours;
        for (SDL_Vertex& s : sdl) {
            const SDL_Color c = trial % 2 ? SDL_Color{255, 255, 255, 255}
                                          : SDL_Color{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                                      static_cast<uint8_t>(random()), static_cast<uint8_t>(random())};
            s = {{at(random), at(random)}, c, {unit(random), unit(random)}};
            ours.push_back(V(s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y, {c.r, c.g, c.b, c.a}));
        }
        const SDL_Rect clip{static_cast<int>(random() % 30), static_cast<int>(random() % 20), 20 + static_cast<int>(random() % 50),
                            20 + static_cast<int>(random() % 40)};
        const Pixels theirs = sdlCanvas.Draw(sdl, 3, nullptr, 0, &clip, blend);
        Pixels mine = Background(w, h);
        FillSurface surface = mine.Surface();
        surface.bgr = format.bgr;
        FillTriangles(surface, {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}, &sdlCanvas.picture, ours,
                      std::vector<int>{0, 1, 2}, blend);
        ASSERT_EQ(DifferentPixels(theirs, mine, format), 0) << "trial " << trial;
        compared += DifferentPixels(Background(w, h), theirs, format);
    }
    EXPECT_GT(compared, 20000);
    }
}

// The renderer hands the fill its upright quads (a scaled, tinted sprite, a
// sticker's glow) as it laid them out for SDL: bottom-left corner first,
// indices 0 1 2 0 2 3, on a texture set to linear scaling. SDL's software
// renderer draws such a pair as two triangles, not as a filtered copy, so
// the fill keeps its pixels; a pair starting top-left would be a copy.
TEST(TriangleFill, MatchesSdlOnTheRenderersUprightQuads) {
    for (const TargetFormat& format : kFormats) {
    SCOPED_TRACE(format.what);
    constexpr int w = 96, h = 80;
    std::mt19937 random(23);
    SdlCanvas sdlCanvas(w, h, 16, 16, random, format.format);
    ASSERT_NE(sdlCanvas.texture, nullptr) << SDL_GetError();
    SDL_SetTextureScaleMode(sdlCanvas.texture, SDL_ScaleModeLinear);
    const FillTexture& picture = sdlCanvas.picture;
    struct Quad {
        const char* what;
        float x0, y0, x1, y1;        // screen box, y down
        float u0, v0, u1, v1;        // uv at the top-left and bottom-right corners
        std::array<uint8_t, 4> tint{255, 255, 255, 255};
        SDL_Rect clip{0, 0, w, h};
        FillBlend blend = FillBlend::Blend;
    };
    const Quad quads[] = {
        {"scaled up, fractional corners (a glow)", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}},
        {"scaled down", 20, 12, 29, 19, 0, 0, 1, 1},
        {"one texel to a pixel", 30, 30, 46, 46, 0, 0, 1, 1},
        {"odd sizes and a part of the picture", 3.5f, 5.125f, 40.875f, 22.625f, 0.1875f, 0.25f, 0.8125f, 0.9375f},
        {"tinted, half transparent", 12, 9, 77, 61, 0, 0, 1, 1, {90, 200, 30, 128}},
        {"alpha 0", 12, 9, 77, 61, 0, 0, 1, 1, {255, 255, 255, 0}},
        {"alpha 255, tinted", 12, 9, 77, 61, 0, 0, 1, 1, {200, 100, 50, 255}},
        {"added light", 6.5f, 4.5f, 66.5f, 64.5f, 0, 0, 1, 1, {255, 243, 176, 160}, {0, 0, w, h}, FillBlend::Add},
        {"clip cuts the left edge", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}, {30, 0, 66, h}},
        {"clip cuts the right edge", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}, {0, 0, 41, h}},
        {"clip cuts the top edge", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}, {0, 27, w, 53}},
        {"clip cuts the bottom edge", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}, {0, 0, w, 39}},
        {"clip inside on every side", 10.75f, 8.25f, 70.25f, 67.75f, 0, 0, 1, 1, {255, 243, 176, 208}, {23, 17, 31, 29}},
        {"partly off the surface, left and top", -30.5f, -20.25f, 40.5f, 30.75f, 0, 0, 1, 1, {255, 255, 255, 200}},
        {"partly off the surface, right and bottom", 60.25f, 50.5f, 130.75f, 110.25f, 0, 0, 1, 1, {255, 255, 255, 200}},
        {"mirrored across", 15, 10, 75, 60, 1, 0, 0, 1},
        {"mirrored upside down", 15, 10, 75, 60, 0, 1, 1, 0},
    };
    for (const Quad& q : quads) {
        SCOPED_TRACE(q.what);
        const SDL_Color c{q.tint[0], q.tint[1], q.tint[2], q.tint[3]};
        const SDL_Vertex sdl[4] = {{{q.x0, q.y1}, c, {q.u0, q.v1}},
                                   {{q.x1, q.y1}, c, {q.u1, q.v1}},
                                   {{q.x1, q.y0}, c, {q.u1, q.v0}},
                                   {{q.x0, q.y0}, c, {q.u0, q.v0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        std::vector<FillVertex> ours;
        for (const SDL_Vertex& s : sdl) ours.push_back(V(s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y, q.tint));
        const Pixels theirs = sdlCanvas.Draw(sdl, 4, indices, 6, &q.clip, q.blend);
        Pixels mine = Background(w, h);
        FillSurface surface = mine.Surface();
        surface.bgr = format.bgr;
        FillTriangles(surface, {q.clip.x, q.clip.y, q.clip.x + q.clip.w, q.clip.y + q.clip.h}, &picture, ours,
                      std::vector<int>(indices, indices + 6), q.blend);
        EXPECT_EQ(DifferentPixels(theirs, mine, format), 0);
        if (q.tint[3] > 0) {
            EXPECT_GT(DifferentPixels(Background(w, h), theirs, format), 0) << "the case drew nothing";
        }
    }
    // The same order laid top-left first is what SDL draws as a filtered copy:
    // the fill must not be handed that one, and this shows why.
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex copy[4] = {{{10, 8}, white, {0, 0}}, {{70, 8}, white, {1, 0}}, {{70, 68}, white, {1, 1}},
                                {{10, 68}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<FillVertex> ours;
    for (const SDL_Vertex& s : copy) ours.push_back(V(s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y));
    const Pixels theirs = sdlCanvas.Draw(copy, 4, indices, 6, nullptr, FillBlend::Blend);
    Pixels mine = Background(w, h);
    FillSurface surface = mine.Surface();
    surface.bgr = format.bgr;
    FillTriangles(surface, {0, 0, w, h}, &picture, ours, std::vector<int>(indices, indices + 6), FillBlend::Blend);
    EXPECT_GT(DifferentPixels(theirs, mine, format), 0);
    }
}

// SDL takes two triangles for a rectangle to copy only when the second shares
// corners' indices with the first. A skeleton's attachment comes as six
// corners of its own, mirrored or not: SDL draws every such pair as two
// triangles, which the fill matches; the same quads with shared corners
// mirrored one way are copies, which it does not.
TEST(TriangleFill, MatchesSdlOnUprightPairsWithCornersOfTheirOwn) {
    for (const TargetFormat& format : kFormats) {
        SCOPED_TRACE(format.what);
        constexpr int w = 96, h = 80;
        std::mt19937 random(29);
        SdlCanvas sdlCanvas(w, h, 16, 16, random, format.format);
        ASSERT_NE(sdlCanvas.texture, nullptr) << SDL_GetError();
        SDL_SetTextureScaleMode(sdlCanvas.texture, SDL_ScaleModeLinear);
        std::uniform_real_distribution<float> at(-6, 100);
        struct Facing {
            const char* what;
            bool acrossX, acrossY;
        };
        const Facing facings[] = {{"as drawn", false, false}, {"mirrored across", true, false},
                                  {"upside down", false, true}, {"both", true, true}};
        for (const Facing& facing : facings) {
            SCOPED_TRACE(facing.what);
            int compared = 0, copies = 0;
            for (int trial = 0; trial < 60; ++trial) {
                float x0 = at(random), x1 = at(random), y0 = at(random), y1 = at(random);
                if (x0 > x1) std::swap(x0, x1);
                if (y0 > y1) std::swap(y0, y1);
                if (x1 - x0 < 2 || y1 - y0 < 2) continue;
                // The renderer's corner order (bottom-left, bottom-right, top-right, top-left; y down), then mirrored.
                float x[4] = {x0, x1, x1, x0}, y[4] = {y1, y1, y0, y0};
                const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
                for (float& c : x) c = facing.acrossX ? x0 + x1 - c : c;
                for (float& c : y) c = facing.acrossY ? y0 + y1 - c : c;
                const SDL_Color c = trial % 3 ? SDL_Color{255, 255, 255, 255} : SDL_Color{200, 120, 255, 170};
                const int corners[6] = {0, 1, 2, 0, 2, 3};
                std::vector<SDL_Vertex> own, shared;
                for (int k : corners) own.push_back({{x[k], y[k]}, c, {u[k], v[k]}});
                for (int k = 0; k < 4; ++k) shared.push_back({{x[k], y[k]}, c, {u[k], v[k]}});
                const int apart[6] = {0, 1, 2, 3, 4, 5};
                const SDL_Rect clip{0, 0, w, h};
                const Pixels theirs = sdlCanvas.Draw(own.data(), 6, apart, 6, &clip, FillBlend::Blend);
                std::vector<FillVertex> ours;
                for (const SDL_Vertex& s : own) ours.push_back(V(s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y, {c.r, c.g, c.b, c.a}));
                Pixels mine = Background(w, h);
                FillSurface surface = mine.Surface();
                surface.bgr = format.bgr;
                FillTriangles(surface, {0, 0, w, h}, &sdlCanvas.picture, ours, std::vector<int>(apart, apart + 6), FillBlend::Blend);
                ASSERT_EQ(DifferentPixels(theirs, mine, format), 0) << "trial " << trial;
                compared += DifferentPixels(Background(w, h), theirs, format);
                // The same quad with shared corners: a copy where it is mirrored one way only.
                const Pixels copied = sdlCanvas.Draw(shared.data(), 4, corners, 6, &clip, FillBlend::Blend);
                copies += DifferentPixels(copied, theirs, format) > 0;
            }
            EXPECT_GT(compared, 5000) << "the quads drew too little to compare";
            if (facing.acrossX != facing.acrossY) {
                EXPECT_GT(copies, 40) << "SDL no longer copies these; the rule the renderer keeps is out of date";
            } else {
                EXPECT_EQ(copies, 0);
            }
        }
    }
}
