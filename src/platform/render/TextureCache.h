#pragma once
#include "platform/render/FileStamp.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::render {

class RasterDiskCache;
class Texture;
} // namespace platform::render

struct SDL_Surface;

namespace platform::render {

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
    // As LoadSvg at exactly width x height (both above zero), but the pixels are
    // read from the disk cache or rasterised only when first drawn or read
    // (Texture::Deferred), so the art of screens not shown costs nothing. One
    // texture per file and size, whichever way it was asked for.
    std::shared_ptr<Texture> LoadSvgDeferred(const std::filesystem::path& path, int width, int height);
    // The w x h part at (x, y) of `sheet` kept alone (Texture::PartOf), one
    // texture per sheet and part, so two holders of the sheet's sprites share it.
    std::shared_ptr<Texture> PartOf(const std::shared_ptr<Texture>& sheet, int x, int y, int w, int h);
    // An image held in memory (PNG, SVG at its authored size, ...), not cached:
    // content loads hand over bytes, not paths. Null, with `error` set, when
    // the bytes are no image.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name, std::string* error = nullptr);

    // Textures still held by someone with their pixels made, and their names
    // ("<file>@<w>x<h>" for a sized SVG); a deferred one not drawn yet is not counted.
    size_t LiveCount() const;
    std::vector<std::string> LiveNames() const;
    // SVGs rasterised by this cache, and drawn from its disk cache instead.
    size_t RasterisedCount() const { return counts_->rasterised; }
    size_t FromDiskCount() const { return counts_->fromDisk; }

    // Rasterised pixels are kept there between runs; null keeps them in memory only.
    void SetDiskCache(std::shared_ptr<const RasterDiskCache> disk) { disk_ = std::move(disk); }

    // The process's cache: every holder of art draws through it, so a sheet
    // wanted by two screens at one size is rasterised once.
    static const std::shared_ptr<TextureCache>& Process();

private:
    struct Counts {
        size_t rasterised = 0;
        size_t fromDisk = 0;
    };
    // The content hash of each SVG file a sheet in pieces was cut from, with
    // the file as stat saw it then: every piece names its sheet's file on the
    // disk cache by that hash, so an unchanged file is not read and hashed
    // again for each piece.
    struct SvgHashes {
        struct Seen {
            FileStamp stamp;
            std::string hash;
        };
        std::mutex lock;
        std::unordered_map<std::string, Seen> files;
    };

    std::shared_ptr<Texture> Find(const std::string& key);
    static std::optional<std::string> ReadSvgBytes(const std::string& file);
    // The pixels of `file` at width x height, from `disk` when it has them, else rasterised (and
    // kept there). Owned by the caller; null, with a log line, on failure. Holds no cache, so a
    // deferred texture may draw after the cache that made it is gone.
    static SDL_Surface* DrawSvg(const std::string& file, int width, int height, const RasterDiskCache* disk, Counts& counts);
    // Only a part of those pixels, read from `disk` when it keeps them; null when it does not.
    static SDL_Surface* ReadSvgPart(const std::string& file, int width, int height, const RasterDiskCache* disk,
                                    SvgHashes& hashes, int x, int y, int partWidth, int partHeight);

    std::unordered_map<std::string, std::weak_ptr<Texture>> entries_;
    std::shared_ptr<const RasterDiskCache> disk_;
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
    std::shared_ptr<SvgHashes> svgHashes_ = std::make_shared<SvgHashes>();
};

} // namespace platform::render
