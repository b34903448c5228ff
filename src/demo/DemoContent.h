#pragma once
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/text/FontLibrary.h"

#include <filesystem>

namespace demo {

// The art and fonts the demo scene draws with, loaded once by the app and
// kept for as long as any scene may use them.
class DemoContent {
public:
    // Output pixels per world unit the art is rasterised for, at the demo
    // camera's size on a 540x960 screen.
    static constexpr float kReferencePixelsPerUnit = 100;

    // `pixelsPerUnit`: how many output pixels one world unit covers, so the
    // SVG art is rasterised sharp for the screen in use. False (logged) when
    // the atlas cannot be read.
    bool Load(const std::filesystem::path& assetsDir, float pixelsPerUnit = kReferencePixelsPerUnit);

    static constexpr const char* kChestSkeleton = "chest";

    const platform::render::SpriteAtlas& items() const { return items_; }
    // Holds "chest" when its files loaded.
    platform::skeleton::SkeletonLibrary& skeletons() { return skeletons_; }
    platform::text::FontLibrary& fonts() { return fonts_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

private:
    std::filesystem::path assetsDir_;
    platform::render::TextureCache textures_;
    platform::render::SpriteAtlas items_;
    platform::render::SpriteAtlas chestAtlas_;
    platform::skeleton::SkeletonLibrary skeletons_;
    platform::text::FontLibrary fonts_;
};

} // namespace demo
