#pragma once
#include "platform/math/Rect.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform::render {
class Texture;
}

namespace platform::text {

// One rasterised glyph. Offsets are in pixels from the pen position on the
// baseline, y up: the ink box spans x in [left, left + width] and y in
// [top - height, top].
struct Glyph {
    float advance = 0;
    float left = 0, top = 0, width = 0, height = 0;
    const render::Texture* page = nullptr; // null for glyphs without ink (space)
    Rect uv;
};

// Glyphs of every font and size, rendered white once and packed into shared
// atlas pages so text batches into few draw calls and is tinted per vertex.
class GlyphCache {
public:
    static constexpr int kPageSize = 512;

    GlyphCache();
    ~GlyphCache();

    const Glyph& Get(TTF_Font* font, uint32_t fontId, char32_t codepoint);
    size_t PageCount() const { return pages_.size(); }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    Glyph Rasterise(TTF_Font* font, char32_t codepoint);
    // Reserves a w x h slot; false when no page has room (a new one is opened).
    bool Pack(int w, int h, int& x, int& y, render::Texture*& page);

    std::vector<std::shared_ptr<render::Texture>> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

} // namespace platform::text
