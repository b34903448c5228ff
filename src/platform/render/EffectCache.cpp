/*
 * Bakes effects into a copy of a texture region on the CPU and caches the result as a texture of
 * its own. Get reduces the settings to coarse steps, which together with the region and texture
 * ids form the key. On a miss it copies the pixels, runs Apply with settings rebuilt from that key
 * and stores the texture. EndFrame advances the frame counter that Get stamps on entries and drops
 * those unused for too long, so a returned pointer should be fetched anew each frame.
 */
#include "platform/render/EffectCache.h"

#include "platform/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform::render {
namespace {

// Clamping comes first, so a negative value becomes step 0 and anything beyond the range becomes
// the top step. Dequantise must be given the same range to undo it.
uint8_t Quantise(float v, float range) {
    const float t = std::clamp(v / range, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(t * EffectCache::kSteps));
}

float Dequantise(uint8_t q, float range) { return static_cast<float>(q) / EffectCache::kSteps * range; }

// Gloss and exposure may exceed 1, but values above 4 bake the same as 4.
constexpr float kGlossRange = 4.0f;
constexpr float kExposureRange = 4.0f;

// Unsigned arithmetic wraps by definition, so a lattice point gives the same value on every run
// and a dissolve keeps its pattern.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 16 bits and divides by 65536, so the result is at least 0 and always below 1.
float Lattice(int x, int y) { return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xFFFFu) / 65536.0f; }

float SmoothValueNoise(float x, float y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Easing the fractions makes the slope zero at the cell borders, so neighbouring cells join
    // without a visible crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0);
    const float c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Smooth(float e0, float e1, float x) {
    // Needs e0 and e1 to differ. Halfway between them the result is 0.5.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// One texel of any surface, as RGBA.
void ReadTexel(SDL_Surface* s, int x, int y, uint8_t out[4]) {
    // A coordinate of exactly 1 scales to one past the last texel, and the clamp brings it back to
    // the edge.
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) {
        const uint8_t* p = row + x * 4;
        std::copy(p, p + 4, out);
        return;
    }
    const int bpp = s->format->BytesPerPixel;
    uint32_t value = 0;
    // Copied bytewise because a pixel of another format need not be aligned for a 32-bit read.
    std::memcpy(&value, row + x * bpp, static_cast<size_t>(std::min(bpp, 4)));
    SDL_GetRGBA(value, s->format, &out[0], &out[1], &out[2], &out[3]);
}

// The texture dissolve's noise at a normalised point (v from the top).
float NoiseAt(const Texture& noise, float u, float vDown) {
    SDL_Surface* s = noise.Pixels();
    // Without readable pixels the noise counts as 1, which is never below a threshold of at most
    // 1, so nothing dissolves.
    if (!s || !s->pixels || s->w <= 0 || s->h <= 0) return 1;
    uint8_t t[4];
    ReadTexel(s, static_cast<int>(u * s->w), static_cast<int>(vDown * s->h), t);
    // Transparent noise texels count as 0 and go first, whatever their colour.
    return (t[0] / 255.0f) * (t[3] / 255.0f);
}

// Alpha of a distance-field texel drawn filled or as an outline.
float SdfAlpha(float d, uint8_t mode, float outline) {
    constexpr float kSoft = 0.04f;
    // The shape's edge lies at a distance value of 0.5, softened from 0.46 to 0.54.
    const float filled = Smooth(0.5f - kSoft, 0.5f + kSoft, d);
    if (mode == 1) return filled;
    // With an outline of 0.2 the ring is full from 0.4 to 0.6 and fades out at 0.36 and 0.64.
    // Further inside, a quarter of the fill remains.
    const float ring = 1 - Smooth(outline * 0.5f, outline * 0.5f + kSoft, std::fabs(d - 0.5f));
    return std::max(ring, 0.25f * filled);
}

// The fold: what lies behind the line is gone, and what was there lies
// mirrored over the line on top of the rest, its back lighter and shaded
// towards the crease.
void ApplyPeel(SDL_Surface* s, float progress, float degrees) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float nx = std::cos(rad), ny = std::sin(rad);
    // Half the unit square's extent along the fold's direction, so progress 0 puts the line at one
    // extreme with nothing folded and progress 1 at the other with everything gone. At 0 degrees
    // and progress 0.25 the line is at u 0.25.
    const float reach = 0.5f * (std::fabs(nx) + std::fabs(ny));
    const float line = -reach + std::clamp(progress, 0.0f, 1.0f) * 2 * reach;
    // The mirrored texels must come from the untouched image, since the loop clears and overwrites
    // rows as it goes.
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(s->pixels),
                                      static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(s->h) * s->pitch);
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        const float v = 1.0f - (y + 0.5f) / h;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            const float u = (x + 0.5f) / w;
            const float along = (u - 0.5f) * nx + (v - 0.5f) * ny - line;
            if (along < 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Mirrors the point over the line. With that line at u 0.25, the texel at u 0.3 lies
            // 0.05 past it and takes its colour from u 0.2. At u 0.6 the mirrored point is outside
            // the image, so the texel stays as it is.
            const float mu = u - 2 * along * nx, mv = v - 2 * along * ny;
            if (mu < 0 || mu >= 1 || mv < 0 || mv >= 1) continue;
            const int sx = std::clamp(static_cast<int>(mu * w), 0, s->w - 1);
            const int sy = std::clamp(static_cast<int>((1 - mv) * h), 0, s->h - 1);
            const uint8_t* q = before.data() + static_cast<ptrdiff_t>(sy) * s->pitch + sx * 4;
            if (q[3] == 0) continue;
            // The shade rises from 0.8 at the crease to 1 at a distance of 0.15.
            const float shade = 0.8f + 0.2f * std::min(along / 0.15f, 1.0f);
            const float a = q[3] / 255.0f;
            for (int k = 0; k < 3; ++k) {
                const float back = (0.55f * (q[k] / 255.0f) + 0.45f) * shade;
                const float under = p[k] / 255.0f * (p[3] / 255.0f);
                p[k] = static_cast<uint8_t>(std::clamp(back * a + under * (1 - a), 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            p[3] = static_cast<uint8_t>(std::clamp(a + p[3] / 255.0f * (1 - a), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

void Apply(SDL_Surface* s, const EffectSettings& e) {
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    const float band = e.shineWidth;
    // The centre runs from one band width before the sprite to one after it, so the shine is out
    // of sight at locations 0 and 1. A width of 0.2 at location 0.5 gives 0.5, the middle.
    const float centre = -band + e.shineLocation * (1 + 2 * band);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        const float v = 1.0f - (y + 0.5f) / h; // upwards, as the sprite sits on screen
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            // Must precede the transparency test, because it turns the stored distance into the
            // alpha that the test looks at.
            if (e.sdf != 0) p[3] = static_cast<uint8_t>(SdfAlpha(p[3] / 255.0f, e.sdf, e.sdfOutline) * 255.0f + 0.5f);
            if (p[3] == 0) continue;
            const float u = (x + 0.5f) / w;
            if (e.noise && e.noiseDissolve > 0 && NoiseAt(*e.noise, u, 1 - v) < e.noiseDissolve) {
                p[3] = 0;
                continue;
            }
            float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            if (e.greyscale > 0) {
                // The weights sum to 1, so a texel that is already grey keeps its brightness.
                const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
                r += (lum - r) * e.greyscale;
                g += (lum - g) * e.greyscale;
                b += (lum - b) * e.greyscale;
            }
            // The built-in noise stays below 1, so a dissolve of 1 removes every texel.
            if (e.dissolve > 0 && EffectCache::DissolveNoise(u, v) < e.dissolve) {
                p[3] = 0;
                continue;
            }
            // Only the disc within 1 - edge of the centre shows: an edge falling from 1 to 0 fills it outwards.
            if (e.outerEdge > 0 && 2 * std::hypot(u - 0.5f, v - 0.5f) > 1 - e.outerEdge) {
                p[3] = 0;
                continue;
            }
            // Colours may pass 1 from here on and are clamped only when stored. A red of 0.5 at
            // exposure 3 becomes 1.5, a flash of 0.5 pulls it back to 1.25, and 255 is written.
            r *= e.exposure;
            g *= e.exposure;
            b *= e.exposure;
            if (e.flash > 0) {
                r += (1 - r) * e.flash;
                g += (1 - g) * e.flash;
                b += (1 - b) * e.flash;
            }
            if (e.ShineVisible()) {
                // Runs along the diagonal from 0 at the bottom left to 1 at the top right, so the
                // band lies slanted across the sprite.
                const float d = (u + v) * 0.5f;
                const float k = std::max(0.0f, 1.0f - std::fabs(d - centre) / band) * e.shineGloss;
                r += k;
                g += k;
                b += k;
            }
            p[0] = static_cast<uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    // Runs last so that the flap carries the finished colours. A negative peel means none.
    if (e.peel >= 0) ApplyPeel(s, e.peel, e.peelAngle);
}

uint8_t QuantiseAngle(float degrees) {
    // The remainder keeps the sign of its input, hence the added turn: -90 becomes 270, which is
    // stored as 191. An angle just under 360 rounds to 255 and wraps to 0, the same direction.
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return static_cast<uint8_t>(std::lround(wrapped / 360.0f * 255.0f) % 255);
}

} // namespace

EffectCache::EffectCache() = default;
EffectCache::~EffectCache() = default;

size_t EffectCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // The second value goes through uint32_t so that a negative one could not spread its sign bits
    // over the first.
    mix(static_cast<uint64_t>(k.x) << 32 | static_cast<uint32_t>(k.y));
    mix(static_cast<uint64_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
    mix(static_cast<uint64_t>(k.grey) | k.dissolve << 8 | k.shineLocation << 16 | k.shineWidth << 24 |
        static_cast<uint64_t>(k.shineGloss) << 32 | static_cast<uint64_t>(k.exposure) << 40 |
        static_cast<uint64_t>(k.flash) << 48 | static_cast<uint64_t>(k.outerEdge) << 56);
    mix(static_cast<uint64_t>(k.sdf) | k.sdfOutline << 8 | k.peel << 16 | k.peelAngle << 24 |
        static_cast<uint64_t>(k.noiseDissolve) << 32);
    mix(k.noise);
    return h;
}

float EffectCache::DissolveNoise(float u, float v) {
    // A coarse layer and a finer one, weighted to sum to 1. The offsets keep the two from sampling
    // the same lattice points at the origin.
    const float n = 0.65f * SmoothValueNoise(u * 8, v * 8) + 0.35f * SmoothValueNoise(u * 23 + 17, v * 23 + 5);
    return std::clamp(n, 0.0f, 0.9999f);
}

const Texture* EffectCache::Get(const Texture& source, PixelRegion region, const EffectSettings& settings) {
    region.x = std::clamp(region.x, 0, source.Width());
    region.y = std::clamp(region.y, 0, source.Height());
    // Uses the x already clamped: in a texture 100 wide, a region at 90 with width 20 is cut to
    // 10.
    region.width = std::clamp(region.width, 0, source.Width() - region.x);
    region.height = std::clamp(region.height, 0, source.Height() - region.y);
    if (region.width == 0 || region.height == 0) return nullptr;
    // Close settings share a key, so a slow animation reuses bakes. Outline, peel angle and noise
    // amount count as 0 while their effect is off, so they cannot split entries. Peel is stored
    // one step up because progress 0 is a peel too and must differ from none.
    const Key key{source.Id(),
                  region.x,
                  region.y,
                  region.width,
                  region.height,
                  Quantise(settings.greyscale, 1),
                  Quantise(settings.dissolve, 1),
                  Quantise(settings.shineLocation, 1),
                  Quantise(settings.shineWidth, 1),
                  Quantise(settings.shineGloss, kGlossRange),
                  Quantise(settings.exposure, kExposureRange),
                  Quantise(settings.flash, 1),
                  Quantise(settings.outerEdge, 1),
                  settings.sdf,
                  settings.sdf ? Quantise(settings.sdfOutline, 1) : uint8_t{0},
                  static_cast<uint8_t>(settings.peel >= 0 ? Quantise(settings.peel, 1) + 1 : 0),
                  settings.peel >= 0 ? QuantiseAngle(settings.peelAngle) : uint8_t{0},
                  settings.noise ? Quantise(settings.noiseDissolve, 1) : uint8_t{0},
                  settings.noise ? settings.noise->Id() : 0};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, region.width, region.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    // A part kept alone holds the region's pixels at an offset.
    SDL_Rect src{region.x - source.PixelsX(), region.y - source.PixelsY(), region.width, region.height};
    // Copies colour and alpha as they are, where blending would mix them with the empty copy. The
    // mode stays set on the source surface.
    SDL_SetSurfaceBlendMode(source.Pixels(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source.Pixels(), &src, copy, nullptr);
    // Built from the key rather than from the caller's settings, so an entry looks the same
    // whichever of the close settings asked for it first.
    EffectSettings baked;
    baked.greyscale = Dequantise(key.grey, 1);
    baked.dissolve = Dequantise(key.dissolve, 1);
    baked.shineLocation = Dequantise(key.shineLocation, 1);
    baked.shineWidth = Dequantise(key.shineWidth, 1);
    baked.shineGloss = Dequantise(key.shineGloss, kGlossRange);
    baked.exposure = Dequantise(key.exposure, kExposureRange);
    baked.flash = Dequantise(key.flash, 1);
    baked.outerEdge = Dequantise(key.outerEdge, 1);
    baked.sdf = key.sdf;
    baked.sdfOutline = Dequantise(key.sdfOutline, 1);
    baked.peel = key.peel == 0 ? -1.0f : Dequantise(static_cast<uint8_t>(key.peel - 1), 1);
    baked.peelAngle = key.peelAngle / 255.0f * 360.0f;
    baked.noise = settings.noise;
    baked.noiseDissolve = Dequantise(key.noiseDissolve, 1);
    ++bakes_;
    Apply(copy, baked);
    auto texture = Texture::Adopt(copy, source.Name() + "#effect");
    // Nothing is cached on failure, so the next request for this key bakes again.
    if (!texture) return nullptr;
    // Taken before the move, which leaves the local pointer empty.
    const Texture* raw = texture.get();
    entries_[key] = {std::move(texture), frame_};
    return raw;
}

void EffectCache::EndFrame(uint32_t keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 2, an entry last used in frame 10 survives until the counter reaches 13.
        // With 0 even entries used in the frame just ended go, as the counter has already
        // advanced.
        if (frame_ - it->second.lastUsed > keepFrames) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::render
