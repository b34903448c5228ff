#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform::render {

class Texture;

// Effect parameters after material defaults are applied.
struct EffectSettings {
    float greyscale = 0;
    float dissolve = 0;
    float shineLocation = 0;
    float shineWidth = 0.15f;
    float shineGloss = 1;
    float exposure = 1;
    float flash = 0;
    float outerEdge = 0;
    // The picture's alpha read as a distance field (0.5 on the edge): 0 off,
    // 1 the shape filled, 2 its outline `sdfOutline` wide with a faint inside.
    uint8_t sdf = 0;
    float sdfOutline = 0.06f;
    // Fold-back progress 0..1 along a line across `peelAngle` degrees; below 0 off.
    float peel = -1;
    float peelAngle = 0;
    // Texels whose noise (this texture's red times alpha, over the whole
    // texture) lies below `noiseDissolve` vanish.
    const Texture* noise = nullptr;
    float noiseDissolve = 0;

    bool ShineVisible() const { return shineLocation > 0 && shineLocation < 1 && shineWidth > 0 && shineGloss > 0; }
    bool Any() const {
        return greyscale > 0 || dissolve > 0 || ShineVisible() || exposure != 1 || flash > 0 || outerEdge > 0 || sdf != 0 ||
               peel >= 0 || (noise && noiseDissolve > 0);
    }
};

// Pixel region of a texture, top-left origin.
struct PixelRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

// The built-in effects run on the CPU so the software renderer shows them
// exactly as the window does: each (texture region, quantised parameters)
// pair is baked once into its own small texture and reused while it keeps
// being drawn. Parameters are quantised into kSteps buckets, which bounds
// how many textures a tween across 0..1 creates.
class EffectCache {
public:
    static constexpr int kSteps = 64;

    EffectCache();
    ~EffectCache();

    // The region with effects applied, covering the whole returned texture.
    // Null when the region is empty.
    const Texture* Get(const Texture& source, PixelRegion region, const EffectSettings& settings);

    // Drops entries not used during the last `frames` calls to EndFrame.
    void EndFrame(uint32_t keepFrames = 120);
    size_t Size() const { return entries_.size(); }
    // Textures baked since the cache was made: what a frame really cost.
    uint64_t bakes() const { return bakes_; }

    // The noise the dissolve compares against, 0 <= n < 1, over the region's
    // normalised coordinates; the same for every resolution of the same art.
    static float DissolveNoise(float u, float v);

private:
    struct Key {
        uint64_t texture;
        int x, y, w, h;
        uint8_t grey, dissolve, shineLocation, shineWidth, shineGloss, exposure, flash, outerEdge;
        uint8_t sdf, sdfOutline, peel, peelAngle, noiseDissolve;
        uint64_t noise;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::shared_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
    uint64_t bakes_ = 0;
};

} // namespace platform::render
