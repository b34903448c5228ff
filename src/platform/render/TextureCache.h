#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::render {

class RasterDiskCache;
class Texture;

// Loads images by path and shares them: every holder of the returned pointer
// keeps the texture alive, and the cache forgets it once the last one lets
// go. SVG is rasterised at the size asked for, so the same art is sharp at
// every resolution; each size is its own texture.
class TextureCache {
public:
    // PNG (or any format SDL_image reads; SVG at its authored size). Null, with a log line, on failure.
    std::shared_ptr<Texture> Load(const std::filesystem::path& path);
    // SVG rasterised as large as fits in width x height with its aspect ratio kept;
    // 0 for one side leaves that side to the aspect ratio.
    std::shared_ptr<Texture> LoadSvg(const std::filesystem::path& path, int width, int height);
    // An image held in memory (PNG, SVG at its authored size, ...), not cached:
    // content loads hand over bytes, not paths. Null, with `error` set, when
    // the bytes are no image.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name, std::string* error = nullptr);

    // Textures still held by someone, and their names ("<file>@<w>x<h>" for a sized SVG).
    size_t LiveCount() const;
    std::vector<std::string> LiveNames() const;
    // SVGs rasterised by this cache, and drawn from its disk cache instead.
    size_t RasterisedCount() const { return rasterised_; }
    size_t FromDiskCount() const { return fromDisk_; }

    // Rasterised pixels are kept there between runs; null keeps them in memory only.
    void SetDiskCache(std::shared_ptr<const RasterDiskCache> disk) { disk_ = std::move(disk); }

    // The process's cache: every holder of art draws through it, so a sheet
    // wanted by two screens at one size is rasterised once.
    static const std::shared_ptr<TextureCache>& Process();

private:
    std::shared_ptr<Texture> Find(const std::string& key);
    static std::optional<std::string> ReadSvgBytes(const std::string& file);

    std::unordered_map<std::string, std::weak_ptr<Texture>> entries_;
    std::shared_ptr<const RasterDiskCache> disk_;
    size_t rasterised_ = 0;
    size_t fromDisk_ = 0;
};

} // namespace platform::render
