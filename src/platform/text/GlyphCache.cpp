/*
 * Renders each glyph once and keeps it with its place in a shared atlas. Get looks up font id and
 * codepoint; on a miss Rasterise draws the glyph white, crops it to its ink, asks Pack for a slot
 * and copies the pixels there. Pack fills pages in rows from a single cursor, and only the newest
 * page takes new glyphs.
 */
#include "platform/text/GlyphCache.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

namespace platform::text {
namespace {
// Empty pixels kept to the right of and below each slot, so neighbouring glyphs do not touch.
constexpr int kPadding = 1;
} // namespace

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

const Glyph& GlyphCache::Get(TTF_Font* font, uint32_t fontId, char32_t codepoint) {
    const uint64_t key = static_cast<uint64_t>(fontId) << 32 | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Glyphs that came back without a page are stored as well, so a failure is not retried on each
    // request. References stay valid as the map grows, since unordered_map does not move its
    // elements.
    return glyphs_.emplace(key, Rasterise(font, codepoint)).first->second;
}

bool GlyphCache::Pack(int w, int h, int& x, int& y, render::Texture*& page) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    // The row is full, so the next one starts below its tallest glyph. With the cursor at 500, a
    // glyph 20 wide needs 521 of 512 pixels and moves to x = 0.
    if (!pages_.empty() && shelfX_ + w + kPadding > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
        auto fresh = render::Texture::CreateBlank(kPageSize, kPageSize, "glyphs#" + std::to_string(pages_.size()));
        if (!fresh) return false;
        pages_.push_back(std::move(fresh));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    page = pages_.back().get();
    return true;
}

Glyph GlyphCache::Rasterise(TTF_Font* font, char32_t codepoint) {
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        Log::Warning("[Text] No metrics for U+{:04X}: {}", static_cast<uint32_t>(codepoint), TTF_GetError());
        return glyph;
    }
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!raw) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return glyph;
    // Crop to the ink so the atlas holds no empty margins.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Byte 3 of an RGBA32 pixel is its alpha; any coverage above zero counts as ink.
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(rgba);
        return glyph;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int px = 0, py = 0;
    render::Texture* page = nullptr;
    if (!Pack(w, h, px, py, page)) {
        Log::Warning("[Text] Glyph U+{:04X} ({}x{}) does not fit an atlas page", static_cast<uint32_t>(codepoint), w, h);
        SDL_FreeSurface(rgba);
        return glyph;
    }
    SDL_Rect src{x0, y0, w, h};
    SDL_Rect dst{px, py, w, h};
    // Copies colour and alpha as they are; blending would mix them with the blank page instead.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, &src, page->Pixels(), &dst);
    SDL_FreeSurface(rgba);
    page->MarkDirty();
    // The rendered surface starts at min(0, minx) left of the pen and its top row is the font's ascent.
    glyph.left = static_cast<float>(std::min(0, minx) + x0);
    // With an ascent of 20 and the first inked row at 5, the ink's top edge is 15 above the
    // baseline.
    glyph.top = static_cast<float>(TTF_FontAscent(font) - y0);
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    glyph.page = page;
    const float size = static_cast<float>(kPageSize);
    glyph.uv = {px / size, py / size, w / size, h / size};
    return glyph;
}

} // namespace platform::text
