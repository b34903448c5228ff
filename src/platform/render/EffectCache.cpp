#include "platform/render/EffectCache.h"

#include "platform/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

uint8_t Quantise(float v, float range) {
    const float t = std::clamp(v / range, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(t * EffectCache::kSteps));
}

float Dequantise(uint8_t q, float range) { return static_cast<float>(q) / EffectCache::kSteps * range; }

constexpr float kGlossRange = 4.0f;
constexpr float kExposureRange = 4.0f;

uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y) { return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xFFFFu) / 65536.0f; }

float SmoothValueNoise(float x, float y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0);
    const float c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

void Apply(SDL_Surface* s, const EffectSettings& e) {
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    const float band = e.shineWidth;
    const float centre = -band + e.shineLocation * (1 + 2 * band);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        const float v = 1.0f - (y + 0.5f) / h; // upwards, as the sprite sits on screen
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            if (p[3] == 0) continue;
            const float u = (x + 0.5f) / w;
            float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            if (e.greyscale > 0) {
                const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
                r += (lum - r) * e.greyscale;
                g += (lum - g) * e.greyscale;
                b += (lum - b) * e.greyscale;
            }
            if (e.dissolve > 0 && EffectCache::DissolveNoise(u, v) < e.dissolve) {
                p[3] = 0;
                continue;
            }
            // Only the disc within 1 - edge of the centre shows: an edge falling from 1 to 0 fills it outwards.
            if (e.outerEdge > 0 && 2 * std::hypot(u - 0.5f, v - 0.5f) > 1 - e.outerEdge) {
                p[3] = 0;
                continue;
            }
            r *= e.exposure;
            g *= e.exposure;
            b *= e.exposure;
            if (e.flash > 0) {
                r += (1 - r) * e.flash;
                g += (1 - g) * e.flash;
                b += (1 - b) * e.flash;
            }
            if (e.ShineVisible()) {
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
}

} // namespace

EffectCache::EffectCache() = default;
EffectCache::~EffectCache() = default;

size_t EffectCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(k.x) << 32 | static_cast<uint32_t>(k.y));
    mix(static_cast<uint64_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
    mix(static_cast<uint64_t>(k.grey) | k.dissolve << 8 | k.shineLocation << 16 | k.shineWidth << 24 |
        static_cast<uint64_t>(k.shineGloss) << 32 | static_cast<uint64_t>(k.exposure) << 40 |
        static_cast<uint64_t>(k.flash) << 48 | static_cast<uint64_t>(k.outerEdge) << 56);
    return h;
}

float EffectCache::DissolveNoise(float u, float v) {
    const float n = 0.65f * SmoothValueNoise(u * 8, v * 8) + 0.35f * SmoothValueNoise(u * 23 + 17, v * 23 + 5);
    return std::clamp(n, 0.0f, 0.9999f);
}

const Texture* EffectCache::Get(const Texture& source, PixelRegion region, const EffectSettings& settings) {
    region.x = std::clamp(region.x, 0, source.Width());
    region.y = std::clamp(region.y, 0, source.Height());
    region.width = std::clamp(region.width, 0, source.Width() - region.x);
    region.height = std::clamp(region.height, 0, source.Height() - region.y);
    if (region.width == 0 || region.height == 0) return nullptr;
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
                  Quantise(settings.outerEdge, 1)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, region.width, region.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    SDL_Rect src{region.x, region.y, region.width, region.height};
    SDL_SetSurfaceBlendMode(source.Pixels(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source.Pixels(), &src, copy, nullptr);
    EffectSettings baked;
    baked.greyscale = Dequantise(key.grey, 1);
    baked.dissolve = Dequantise(key.dissolve, 1);
    baked.shineLocation = Dequantise(key.shineLocation, 1);
    baked.shineWidth = Dequantise(key.shineWidth, 1);
    baked.shineGloss = Dequantise(key.shineGloss, kGlossRange);
    baked.exposure = Dequantise(key.exposure, kExposureRange);
    baked.flash = Dequantise(key.flash, 1);
    baked.outerEdge = Dequantise(key.outerEdge, 1);
    Apply(copy, baked);
    auto texture = Texture::Adopt(copy, source.Name() + "#effect");
    if (!texture) return nullptr;
    const Texture* raw = texture.get();
    entries_[key] = {std::move(texture), frame_};
    return raw;
}

void EffectCache::EndFrame(uint32_t keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::render
