#pragma once
#include "platform/render/Sprite.h"

#include <cstddef>
#include <filesystem>
#include <functional>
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

    // As Load, but an SVG image is read from the disk cache or rasterised only
    // when one of its sprites is first drawn (or its pixels read), so the
    // sheets of screens not shown yet cost nothing; sizes are known before.
    bool LoadDeferred(const std::filesystem::path& jsonPath, TextureCache& textures, float scale = 1.0f);
    // With "pieces": true in the description, each sprite of a deferred SVG
    // image keeps its own pixels (Texture::PartOf, a few texels around its
    // rect), made when it is first drawn; the whole image is never kept.
    // False until a deferred image (or a piece of it) has been drawn (true for every other atlas).
    bool IsDrawn() const;

    const Sprite* FindSprite(std::string_view name) const override;
    size_t Count() const { return sprites_.size(); }
    const std::string& Name() const { return name_; }

private:
    bool Read(std::string_view json, const std::filesystem::path& folder, TextureCache& textures, float scale,
              bool deferred);

    std::string name_;
    // Looked up by a name's view, with no string made: skeletons ask for
    // their attachments' sprites every frame.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
    std::shared_ptr<Texture> texture_;
    bool pieces_ = false;
};

} // namespace platform::render
