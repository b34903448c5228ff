#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/text/TextLayout.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::render {
class DrawList;
}

namespace platform::text {

// Called with a label's quads (local space) just before they become draw
// items, so a view can bend, wave or scale characters without relaying out.
using GlyphWarp = std::function<void(std::span<GlyphQuad>)>;

struct TextDrawOptions {
    int32_t sortingLayer = 0;
    int32_t order = 0;
    uint8_t layer = 0;
    uint16_t material = 0;
    // The label's colour, applied here rather than in the layout so that a
    // colour change or fade relays nothing: characters without a colour of
    // their own take it, tagged characters and sprites take its alpha.
    Color color = Color::White();
    // Multiplies every quad's colour (a label's alpha fade).
    Color tint = Color::White();
    // Drawn under each glyph (not under inline sprites), this many label pixels
    // around it in eight directions; 0 draws none.
    Color outlineColor = Color(0, 0, 0, 1);
    float outlineWidth = 0;
};

// Turns a laid-out label into draw items. Keeps one scratch buffer for the
// warp hook, so a steady frame allocates nothing.
class TextDrawer {
public:
    void Submit(const TextMesh& mesh, const Affine2D& transform, render::DrawList& list,
                const TextDrawOptions& options = {}, const GlyphWarp* warp = nullptr);

private:
    std::vector<GlyphQuad> scratch_;
};

} // namespace platform::text
