#include "platform/render/MaskOutline.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise in the points' own axes.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

float DistanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    return len <= 0 ? std::hypot(p.x - a.x, p.y - a.y) : std::fabs(Cross(a, b, p)) / len;
}

// Drops corners while the outline moves by at most `tolerance` from every
// corner of `hull` (chords of a convex polygon only shrink it), and then
// further, least costly first, until at most `most` remain. A traced edge of
// a rasterised shape is a staircase of near-collinear corners; cutting with
// all of them would multiply the pieces of every masked quad.
std::vector<Vector2> Simplify(const std::vector<Vector2>& hull, float tolerance, size_t most) {
    const size_t n = hull.size();
    std::vector<size_t> kept(n);
    for (size_t i = 0; i < n; ++i) kept[i] = i;
    auto cost = [&](size_t at) {
        const size_t m = kept.size();
        const size_t from = kept[(at + m - 1) % m], to = kept[(at + 1) % m];
        float worst = 0;
        for (size_t j = (from + 1) % n; j != to; j = (j + 1) % n)
            worst = std::max(worst, DistanceToLine(hull[j], hull[from], hull[to]));
        return worst;
    };
    while (kept.size() > 3) {
        size_t best = 0;
        float bestCost = cost(0);
        for (size_t i = 1; i < kept.size(); ++i) {
            const float c = cost(i);
            if (c < bestCost) best = i, bestCost = c;
        }
        if (bestCost > tolerance && kept.size() <= most) break;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(best));
    }
    std::vector<Vector2> out;
    out.reserve(kept.size());
    for (size_t i : kept) out.push_back(hull[i]);
    return out;
}

} // namespace

std::vector<Vector2> AlphaOutline(const Sprite& sprite, float alphaCutoff) {
    if (!sprite.IsValid()) return {};
    const Rect b = sprite.LocalBounds();
    const std::vector<Vector2> whole{{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
    SDL_Surface* surface = sprite.texture->Pixels();
    if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface))
        return whole;
    // The rect in the pixels held (a part kept alone starts at an offset in its texture).
    const float px = static_cast<float>(sprite.texture->PixelsX()), py = static_cast<float>(sprite.texture->PixelsY());
    const int x0 = std::clamp(static_cast<int>(std::floor(sprite.rect.x - px)), 0, surface->w);
    const int y0 = std::clamp(static_cast<int>(std::floor(sprite.rect.y - py)), 0, surface->h);
    const int x1 = std::clamp(static_cast<int>(std::ceil(sprite.rect.x - px + sprite.rect.width)), x0, surface->w);
    const int y1 = std::clamp(static_cast<int>(std::ceil(sprite.rect.y - py + sprite.rect.height)), y0, surface->h);
    const int cutoff = std::clamp(static_cast<int>(std::ceil(alphaCutoff * 255.0f)), 0, 255);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);

    // Each row adds the corners of its outermost masking texels: their hull is
    // the hull of every masking texel. Points are in texels from the rect's
    // top-left, y down.
    std::vector<Vector2> corners;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
        int left = -1, right = -1;
        for (int x = x0; x < x1; ++x) {
            if (row[x * 4 + 3] < cutoff) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0) continue;
        const float top = static_cast<float>(y - y0), bottom = top + 1;
        const float l = static_cast<float>(left - x0), r = static_cast<float>(right + 1 - x0);
        corners.insert(corners.end(), {{l, top}, {l, bottom}, {r, top}, {r, bottom}});
    }
    if (corners.empty()) return {};
    std::vector<Vector2> outline = Simplify(Hull(std::move(corners)), 1.0f, kMaxMaskCorners);

    const float sx = b.width / sprite.rect.width, sy = b.height / sprite.rect.height;
    const float offsetX = static_cast<float>(x0) - (sprite.rect.x - px), offsetY = static_cast<float>(y0) - (sprite.rect.y - py);
    for (Vector2& p : outline) p = {b.x + (p.x + offsetX) * sx, b.y + b.height - (p.y + offsetY) * sy};
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], c = outline[(i + 1) % outline.size()];
        area += a.x * c.y - a.y * c.x;
    }
    if (area < 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

} // namespace platform::render
