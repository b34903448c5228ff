/*
 * Turns a JSON description and the image it names into a table of sprites cut from one texture.
 * The public loaders differ in where the text comes from and in whether an SVG is rasterised at
 * once or on first use; each ends in Read, which empties the atlas, gets the texture from the
 * cache and converts every frame from authored units to texture pixels. A frame without a usable
 * rect is logged and skipped while the others still load. In pieces mode a sprite's texture is
 * swapped for a part that still measures as the whole sheet, so its rect stays as it was.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace platform::render {
namespace {

// Texels kept around each sprite of a sheet kept in pieces.
constexpr int kPieceMargin = 2;

// The image must sit in the atlas's folder tree: a description never
// reaches files elsewhere on the machine.
bool IsContainedRelativePath(const std::filesystem::path& p) {
    // A root name is refused even without a root directory: on Windows "C:art.png" is not
    // absolute, yet joining it to the folder can replace the folder.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Normalising first folds the inner steps: "art/../hero.png" becomes "hero.png" and passes,
    // while "art/../../hero.png" becomes "../hero.png" and is refused.
    for (const auto& part : p.lexically_normal()) {
        if (part == "..") return false;
    }
    return true;
}

// The length must match exactly, so [10, 20] is refused where four numbers are wanted. Callers
// pass a null node for a missing key, and that fails the array test too.
bool ReadFloats(const nlohmann::json& node, float* out, size_t count) {
    if (!node.is_array() || node.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!node[i].is_number()) return false;
        out[i] = node[i].get<float>();
    }
    return true;
}

// Works from the description alone without opening the SVG, which lets a deferred texture know its
// size before it is drawn. Each side is rounded separately: 101 x 50 at scale 1.5 gives 152 x 75.
bool SvgPixelSize(const nlohmann::json& doc, const std::filesystem::path& imagePath, float scale, int* width,
                  int* height) {
    float size[2] = {0, 0};
    if (!ReadFloats(doc.value("size", nlohmann::json()), size, 2) || size[0] <= 0 || size[1] <= 0) {
        Log::Warning("[Render] SVG atlas image {} needs \"size\": [width, height]", imagePath.string());
        return false;
    }
    *width = static_cast<int>(std::lround(size[0] * scale));
    *height = static_cast<int>(std::lround(size[1] * scale));
    return true;
}

} // namespace

namespace {
std::optional<std::string> ReadText(const std::filesystem::path& jsonPath) {
    std::ifstream in(jsonPath);
    if (!in) {
        Log::Warning("[Render] Cannot open atlas {}", jsonPath.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
// A scaled SVG is rounded to whole pixels, so a frame along its right or
// bottom edge can end a fraction past the texture; such a frame would be
// refused when drawn, so it keeps to the pixels there are.
bool KeepToImage(Sprite& sprite, int textureWidth, int textureHeight, const std::string& atlas) {
    // For example, a 33 wide drawing at scale 1.25 makes a 41 pixel texture, and a full-width
    // frame of 41.25 is trimmed to 41. A frame that starts at or beyond the right edge ends up
    // with a width of zero or less and is dropped by the caller.
    sprite.rect.width = std::min(sprite.rect.width, static_cast<float>(textureWidth) - sprite.rect.x);
    sprite.rect.height = std::min(sprite.rect.height, static_cast<float>(textureHeight) - sprite.rect.y);
    if (sprite.rect.width > 0 && sprite.rect.height > 0) return true;
    Log::Warning("[Render] Atlas {}: frame \"{}\" lies outside its image", atlas, sprite.name);
    return false;
}

} // namespace

bool SpriteAtlas::Load(const std::filesystem::path& jsonPath, TextureCache& textures, float scale) {
    auto text = ReadText(jsonPath);
    // When the file cannot be opened Read is not reached, so the atlas keeps what it held; a
    // failure inside Read leaves it empty.
    return text && Read(*text, jsonPath.parent_path(), textures, scale, false);
}

bool SpriteAtlas::LoadDeferred(const std::filesystem::path& jsonPath, TextureCache& textures, float scale) {
    auto text = ReadText(jsonPath);
    return text && Read(*text, jsonPath.parent_path(), textures, scale, true);
}

bool SpriteAtlas::LoadFromString(std::string_view json, const std::filesystem::path& folder, TextureCache& textures,
                                 float scale) {
    return Read(json, folder, textures, scale, false);
}

bool SpriteAtlas::Read(std::string_view json, const std::filesystem::path& folder, TextureCache& textures, float scale,
                       bool deferred) {
    // Clearing comes before parsing, so a failed read leaves no sprites of an earlier description
    // behind. It also ends the life of pointers FindSprite gave out.
    sprites_.clear();
    texture_.reset();
    pieces_ = false;
    const auto doc = platform::json::ParseJsonOrDiscarded(json);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("[Render] Atlas in {} is not a JSON object", folder.string());
        return false;
    }
    const std::filesystem::path image = doc.value("image", std::string());
    if (!IsContainedRelativePath(image)) {
        Log::Warning("[Render] Atlas image \"{}\" must be a relative path inside {}", image.string(), folder.string());
        return false;
    }
    const bool isSvg = image.extension() == ".svg";
    // Only an SVG can be scaled. Other images, and a scale of zero or less, use 1, which makes the
    // multiplications below harmless.
    const float pixelScale = isSvg && scale > 0 ? scale : 1.0f;
    const std::filesystem::path imagePath = folder / image;
    std::shared_ptr<Texture> texture;
    int textureWidth = 0, textureHeight = 0;
    if (isSvg) {
        if (!SvgPixelSize(doc, imagePath, pixelScale, &textureWidth, &textureHeight)) return false;
        texture = deferred ? textures.LoadSvgDeferred(imagePath, textureWidth, textureHeight)
                           : textures.LoadSvg(imagePath, textureWidth, textureHeight);
    } else {
        texture = textures.Load(imagePath);
    }
    if (!texture) return false;
    // Frames are measured against the texture itself, not the size asked for: a rasteriser that
    // keeps the aspect ratio may differ from it. For other images this is the first point where
    // the size is known.
    textureWidth = texture->Width();
    textureHeight = texture->Height();
    texture_ = texture;
    name_ = doc.value("name", image.stem().string());
    // A sheet whose screens show a few of its sprites at a time keeps each
    // sprite's pixels alone, made when first drawn, instead of the whole page.
    const bool inPieces = deferred && isSvg && doc.value("pieces", false);
    // Growing with the scale keeps world sizes fixed: a 200 pixel frame at 100 per unit is 2 units
    // wide, and at scale 2 it is 400 pixels at 200 per unit.
    const float ppu = doc.value("pixelsPerUnit", 100.0f) * pixelScale;
    const auto& frames = doc.value("frames", nlohmann::json::object());
    for (const auto& [frameName, frame] : frames.items()) {
        float r[4];
        if (!ReadFloats(frame.value("rect", nlohmann::json()), r, 4) || r[2] <= 0 || r[3] <= 0) {
            Log::Warning("[Render] Atlas {}: frame \"{}\" has no valid \"rect\" [x, y, w, h]", name_, frameName);
            continue;
        }
        Sprite sprite;
        sprite.name = frameName;
        sprite.texture = texture;
        sprite.rect = {r[0] * pixelScale, r[1] * pixelScale, r[2] * pixelScale, r[3] * pixelScale};
        if (!KeepToImage(sprite, textureWidth, textureHeight, name_)) continue;
        // A frame's own value is authored unscaled, while ppu already carries the scale. Dividing
        // it out of the fallback lets one multiplication serve both.
        sprite.pixelsPerUnit = frame.value("pixelsPerUnit", ppu / pixelScale) * pixelScale;
        sprite.pixelScale = pixelScale;
        sprite.packed = true;
        float pivot[2] = {0.5f, 0.5f};
        // Without a pivot the centre is used. Unlike a bad rect, a bad pivot or border does not
        // drop the frame.
        if (frame.contains("pivot") && !ReadFloats(frame["pivot"], pivot, 2)) {
            Log::Warning("[Render] Atlas {}: frame \"{}\" has a bad \"pivot\"", name_, frameName);
        }
        sprite.pivot = {pivot[0], pivot[1]};
        float border[4] = {0, 0, 0, 0};
        if (frame.contains("border") && !ReadFloats(frame["border"], border, 4)) {
            Log::Warning("[Render] Atlas {}: frame \"{}\" has a bad \"border\"", name_, frameName);
        }
        // Borders are lengths in image pixels and must follow the rect; the pivot is stored
        // without scaling.
        sprite.border = {border[0] * pixelScale, border[1] * pixelScale, border[2] * pixelScale,
                         border[3] * pixelScale};
        // Example: x = 10.4 and width 20 give 10 - 2 = 8 on the left and 31 + 2 = 33 on the right,
        // a piece 25 texels wide before clamping to the texture.
        if (inPieces) {
            // The texels around the rect come too: a rect's edge may sample its
            // neighbour texel, and a GPU's filtering reaches a texel past it.
            const int x0 = std::max(0, static_cast<int>(std::floor(sprite.rect.x)) - kPieceMargin);
            const int y0 = std::max(0, static_cast<int>(std::floor(sprite.rect.y)) - kPieceMargin);
            const int x1 = std::min(textureWidth, static_cast<int>(std::ceil(sprite.rect.x + sprite.rect.width)) + kPieceMargin);
            const int y1 = std::min(textureHeight, static_cast<int>(std::ceil(sprite.rect.y + sprite.rect.height)) + kPieceMargin);
            // No pixels are made here; the part only notes its area. If no part can be had, the
            // sprite keeps the whole sheet and still draws.
            if (auto piece = textures.PartOf(texture, x0, y0, x1 - x0, y1 - y0)) {
                sprite.texture = std::move(piece);
                pieces_ = true;
            }
        }
        sprites_[frameName] = std::move(sprite);
    }
    return true;
}

bool SpriteAtlas::IsDrawn() const {
    // An atlas without a texture has nothing to wait for and counts as drawn. In pieces mode the
    // sheet may stay undrawn while its sprites are on screen, so one drawn piece is enough.
    if (!texture_ || texture_->IsDrawn()) return true;
    return pieces_ && std::any_of(sprites_.begin(), sprites_.end(), [](const auto& s) { return s.second.texture->IsDrawn(); });
}

// The pointer goes into the map and is valid until the atlas is loaded again or destroyed.
const Sprite* SpriteAtlas::FindSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

} // namespace platform::render
