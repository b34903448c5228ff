/*
 * Turns the quads of a finished layout into draw items, moving their corners through the label's
 * transform. A warp, when given, first edits a copy of the quads, and both passes below read that
 * copy. Outline copies are added for all glyphs before the first fill item.
 */
#include "platform/text/TextDrawer.h"

#include "platform/render/DrawList.h"

namespace platform::text {

void TextDrawer::Submit(const TextMesh& mesh, const Affine2D& transform, render::DrawList& list,
                        const TextDrawOptions& options, const GlyphWarp* warp) {
    std::span<const GlyphQuad> quads = mesh.quads;
    if (warp && *warp) {
        // The mesh is left as laid out, so each call warps from the original positions and changes
        // do not add up.
        scratch_.assign(mesh.quads.begin(), mesh.quads.end());
        (*warp)(scratch_);
        quads = scratch_;
    }
    if (options.outlineWidth > 0 && options.outlineColor.a > 0) {
        // One over the square root of two, so diagonal copies lie as far out as the straight ones.
        constexpr float kDiagonal = 0.70710678f;
        const Vector2 directions[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                       {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
        Color outline = options.outlineColor * options.tint;
        outline.a *= options.color.a;
        for (const GlyphQuad& q : quads) {
            if (q.sprite) continue;
            for (const Vector2& d : directions) {
                render::DrawItem item;
                item.texture = q.texture;
                // The offset is added before the transform, so the outline scales and rotates with
                // the label.
                for (int i = 0; i < 4; ++i) item.corners[i] = transform.TransformPoint(q.corners[i] + d * options.outlineWidth);
                item.uv = q.uv;
                item.tint = outline;
                item.sortingLayer = options.sortingLayer;
                item.order = options.order;
                item.layer = options.layer;
                item.material = options.material;
                list.Add(item);
            }
        }
    }
    for (const GlyphQuad& q : quads) {
        render::DrawItem item;
        item.texture = q.texture;
        for (int i = 0; i < 4; ++i) item.corners[i] = transform.TransformPoint(q.corners[i]);
        item.uv = q.uv;
        // Tagged characters and sprites keep their own colour and take only the label's alpha.
        const Color base = q.ownColor ? q.color.WithAlpha(q.color.a * options.color.a) : q.color * options.color;
        item.tint = base * options.tint;
        item.sortingLayer = options.sortingLayer;
        item.order = options.order;
        item.layer = options.layer;
        item.material = options.material;
        list.Add(item);
    }
}

} // namespace platform::text
