#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/render/MaterialParams.h"

#include <cstdint>

namespace platform::render {

class MaterialInstance;
class Mesh;
class Texture;

enum class DrawKind : uint8_t {
    Quad,   // one textured (or solid) quad
    Sliced, // 3x3 grid: corners keep their size, edges and centre stretch
    Filled, // part of the quad, as progress bars and radial timers show it
    Mesh,   // the triangles of `mesh` through `meshTransform`; `corners` hold its bounds
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left/Right; vertical: Bottom/Top;
// radial: the edge whose midpoint the sweep starts from.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

// Cut lines of a 9-slice grid: `s`/`t` as fractions of the quad's width and
// height (from its bottom-left corner), `u`/`v` as fractions of the uv rect
// (v from the bottom). Index 0 and 3 are the outer edges (0 and 1).
struct SliceGrid {
    float s[4] = {0, 0, 1, 1};
    float t[4] = {0, 0, 1, 1};
    float u[4] = {0, 0, 1, 1};
    float v[4] = {0, 0, 1, 1};
};

// How an item meets the pass's sprite masks (DrawList::AddMask).
enum class MaskInteraction : uint8_t {
    None,
    // Drawn only where a mask covers it; nothing without masks.
    VisibleInsideMask,
    // Drawn everywhere except where a mask covers it.
    VisibleOutsideMask,
};

struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;
    float amount = 1;
};

// One thing to draw, as plain data. Positions are in the space of the pass
// that draws the list: screen pixels (origin bottom-left, y up) for a
// screen-space pass, world units for a camera pass.
struct DrawItem {
    // Null draws a solid colour.
    const Texture* texture = nullptr;
    // Bottom-left, bottom-right, top-right, top-left.
    Vector2 corners[4];
    // Normalised texture coordinates, origin top-left of the image, v down.
    Rect uv{0, 0, 1, 1};
    Color tint = Color::White();

    int32_t sortingLayer = 0;
    int32_t order = 0;
    // Culling layer 0..31, tested against a camera's mask.
    uint8_t layer = 0;

    DrawKind kind = DrawKind::Quad;
    SliceGrid slice;
    FillSpec fill;

    // Applies to plain quads without a material instance; other kinds ignore masks.
    MaskInteraction maskInteraction = MaskInteraction::None;

    // 0 = unclipped; else an index into the list's clip rects.
    uint16_t clip = 0;
    // 0 = not in a scrolled list; else an index into the list's scroll views
    // (DrawList::PushScroll), the outermost one the item moves with.
    uint16_t scroll = 0;
    uint16_t material = 0;
    MaterialParams params;
    // A renderer's own material (shader, properties, keywords), drawn on top
    // of `material`'s built-in effects; the renderer keeps it alive for the frame.
    const MaterialInstance* instance = nullptr;

    // Set by a sorting group: 0 = none, else the group's identity, with the
    // item's own order kept in `groupOrder` while `sortingLayer`/`order` are the group's.
    uint32_t group = 0;
    int32_t groupOrder = 0;

    // DrawKind::Mesh: the mesh (its owner keeps it alive and unchanged until
    // the list is drawn) and its local space into the list's. Channel 0 maps
    // over `uv`; a shader may draw another channel (Shader::meshUvChannel).
    const Mesh* mesh = nullptr;
    Affine2D meshTransform;
};

} // namespace platform::render
