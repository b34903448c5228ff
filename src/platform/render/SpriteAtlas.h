#pragma once
#include "platform/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::render {

class TextureCache;

// Named sprites cut from one image, described by a small JSON file next to
// it (layout in docs/rendering.md).
class SpriteAtlas final : public ISpriteSource {
public:
    // `scale` rasterises an SVG atlas image larger or smaller (rects, borders
    // and pixels per unit follow, so world sizes stay the same). Returns false
    // with a log line when the file or its image is unusable.
    bool Load(const std::filesystem::path& jsonPath, TextureCache& textures, float scale = 1.0f);
    // Reads the description from text; image paths resolve against `folder`.
    bool LoadFromString(std::string_view json, const std::filesystem::path& folder, TextureCache& textures,
                        float scale = 1.0f);

    // As Load, but an SVG image is rasterised only when one of its sprites is
    // first asked for, so the sheets of screens not shown yet cost nothing.
    bool LoadDeferred(const std::filesystem::path& jsonPath, TextureCache& textures, float scale = 1.0f);
    // False until a deferred image has been drawn (true for every other atlas).
    bool IsDrawn() const { return !pending_; }

    const Sprite* FindSprite(std::string_view name) const override;
    size_t Count() const { return sprites_.size(); }
    const std::string& Name() const { return name_; }

private:
    struct PendingImage {
        TextureCache* textures;
        std::filesystem::path file;
        int width;
        int height;
    };
    bool Read(std::string_view json, const std::filesystem::path& folder, TextureCache& textures, float scale,
              bool deferred);
    void Draw() const;

    std::string name_;
    mutable std::unordered_map<std::string, Sprite> sprites_;
    mutable std::unique_ptr<PendingImage> pending_;
};

} // namespace platform::render
