#pragma once
#include <cstdint>
#include <span>

namespace platform::render {

// Textured, colour-modulated triangles filled straight into RGBA32 pixels on
// the CPU: what the software device draws meshes with. SDL's own triangle
// routine runs its whole blit machinery per pixel; a sticker uncurling as a
// 22 x 22 grid paid for that on every frame of its placing.
//
// The rules, so that pieces of one shape always meet:
// - corners are cut to whole pixels (as SDL's software renderer does), and a
//   pixel is filled when its centre lies inside; a centre exactly on an edge
//   belongs to the triangle whose inside is to the edge's right or below it,
//   so triangles sharing an edge fill each such pixel once;
// - texture coordinates and colours are interpolated across the whole
//   triangle in fixed point from its corners alone, so a triangle cut by the
//   clip draws exactly the pixels its whole would draw there;
// - a texel is picked by nearest sampling: u runs over 0 .. width - 1 texels
//   across 0..1 (v likewise), as SDL's software triangles sample.
struct FillVertex {
    float x, y; // output pixels, rows down from the top
    uint8_t r, g, b, a;
    float u, v; // 0..1 over the texture
};

struct FillSurface {
    uint8_t* pixels = nullptr; // RGBA32 (bytes r, g, b, a), or b, g, r, a where `bgr`
    int pitch = 0;
    int width = 0, height = 0;
    // A window's surface (ARGB8888, or XRGB8888 whose fourth byte nothing reads):
    // blue first. The picture's bytes stay r, g, b, a.
    bool bgr = false;
};

struct FillTexture {
    const uint8_t* pixels = nullptr; // RGBA32
    int pitch = 0;
    int width = 0, height = 0; // the size texture coordinates run over
    // Where `pixels` starts in those texels: a part of a larger picture kept
    // alone. Every texel the triangles pick must lie in the pixels held.
    int pixelsX = 0, pixelsY = 0;
};

struct FillClip {
    int x0, y0, x1, y1; // exclusive max
};

enum class FillBlend : uint8_t {
    Blend, // src over dst: rgb = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a)
    Add,   // rgb = dst + src * a (saturated), alpha kept
};

// Fills the indexed triangles (three indices each; out-of-range ones are
// skipped) into `target` within `clip`. Without a texture each pixel is the
// interpolated vertex colour.
void FillTriangles(const FillSurface& target, FillClip clip, const FillTexture* texture,
                   std::span<const FillVertex> vertices, std::span<const int> indices, FillBlend blend);

} // namespace platform::render
