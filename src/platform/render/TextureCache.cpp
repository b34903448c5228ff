/*
 * Hands out shared textures by key while holding only weak references, so an image is reused as
 * long as somebody keeps it and freed afterwards. The key is the normalised path, with the size
 * added for a sized SVG, or the sheet's name with a rectangle for a part. When a disk cache is
 * set, SVG pixels are looked up there by a hash of the file's bytes before being rasterised, and
 * fresh results are written back. Deferred textures share ownership of the disk cache, counters
 * and hashes, so they can still be drawn after this object is gone.
 */
#include "platform/render/TextureCache.h"

#include "platform/codec/Hasher.h"
#include "platform/core/Log.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <fstream>

#include <sys/stat.h>

namespace platform::render {
namespace {
// Far above any drawing the game ships; a bigger file is not art.
constexpr std::uintmax_t kMaxSvgBytes = 64u << 20;
} // namespace

// An expired entry is removed only when its own key is asked for again, so the map can hold dead
// entries in between.
std::shared_ptr<Texture> TextureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (auto live = it->second.lock()) return live;
    entries_.erase(it);
    return nullptr;
}

std::shared_ptr<Texture> TextureCache::Load(const std::filesystem::path& path) {
    const std::string key = path.lexically_normal().string();
    if (auto hit = Find(key)) return hit;
    // An SVG at its authored size is rasterised once and kept on disk like a sized one; its
    // pixels are kept under a hash of their own, as their size comes from the drawing.
    std::string hash;
    // A hash is set only on this route, and further down a non-empty one means the result belongs
    // on disk. If the bytes cannot be read, the ordinary load below still runs and reports its own
    // failure.
    if (disk_ && path.extension() == ".svg") {
        if (const auto bytes = ReadSvgBytes(key)) {
            // The suffix keeps this result apart from the sized ones, which are filed under the
            // hash of the bytes alone.
            hash = codec::Hasher::Sha256Hex(*bytes + "\nauthored size");
            if (SDL_Surface* kept = disk_->ReadOfItsOwnSize(hash)) {
                if (auto texture = Texture::Adopt(kept, key)) {
                    ++counts_->fromDisk;
                    entries_[key] = texture;
                    return texture;
                }
            }
        }
    }
    SDL_Surface* surface = IMG_Load(key.c_str());
    if (!surface) {
        Log::Warning("[Render] Cannot load image {}: {}", key, IMG_GetError());
        return nullptr;
    }
    auto texture = Texture::Adopt(surface, key);
    if (texture) entries_[key] = texture;
    // Written after Adopt so that the disk receives RGBA pixels. An adopted texture already has
    // its surface, so Pixels() cannot be null here.
    if (texture && !hash.empty()) {
        ++counts_->rasterised;
        disk_->Write(hash, *texture->Pixels());
    }
    return texture;
}

std::optional<std::string> TextureCache::ReadSvgBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before the string is allocated, so an oversized file costs no memory.
    // The error code keeps file_size from throwing when the file is missing.
    if (!in || ec || size > kMaxSvgBytes) {
        Log::Warning("[Render] Cannot open SVG {}: {}", file, ec ? ec.message() : "unreadable or too large");
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that shrank after it was measured gives fewer bytes than asked for and counts as
    // unreadable, so a cut-off drawing is not hashed.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("[Render] Cannot read SVG {}", file);
        return std::nullopt;
    }
    return bytes;
}

// Nothing is entered in the map: decoding the same bytes twice gives two textures. The error text
// is optional and is set only on failure.
std::shared_ptr<Texture> TextureCache::Decode(std::string_view bytes, const std::string& name, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("no bytes");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    // The 1 makes SDL_image close the stream, whether or not decoding works. The stream reads the
    // caller's bytes in place, so they need to last only for this call.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return fail(IMG_GetError());
    std::shared_ptr<Texture> texture = Texture::Adopt(surface, name);
    if (!texture) return fail("the pixels could not be converted");
    return texture;
}

// The caller owns the returned surface. Null means failure, which a deferred texture turns into a
// transparent page.
SDL_Surface* TextureCache::DrawSvg(const std::string& file, int width, int height, const RasterDiskCache* disk,
                                   Counts& counts) {
    const std::optional<std::string> read = ReadSvgBytes(file);
    if (!read) return nullptr;
    const std::string& bytes = *read;
    std::string hash;
    // A side of 0 is left to the drawing's aspect ratio, so there is no exact size to look up. The
    // hash then stays empty, and the write at the end is skipped too.
    if (disk && width > 0 && height > 0) {
        hash = codec::Hasher::Sha256Hex(bytes);
        if (SDL_Surface* kept = disk->Read(hash, width, height)) {
            ++counts.fromDisk;
            return kept;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Log::Warning("[Render] Cannot open SVG {}: {}", file, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    // The sized SVG loader does not close its stream, so it is closed here, ahead of the check,
    // for success and failure alike.
    SDL_RWclose(rw);
    if (!surface) {
        Log::Warning("[Render] Cannot rasterise SVG {}: {}", file, IMG_GetError());
        return nullptr;
    }
    ++counts.rasterised;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error("[Render] Cannot convert {} to RGBA: {}", file, SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    // A non-empty hash also proves that disk is not null, as it is set only under that test.
    if (!hash.empty()) disk->Write(hash, *surface);
    return surface;
}

// Reads one rectangle of the kept raster, so a piece does not need the whole sheet in memory. Null
// sends Texture::CopyPart on to draw the whole instead.
SDL_Surface* TextureCache::ReadSvgPart(const std::string& file, int width, int height, const RasterDiskCache* disk,
                                       SvgHashes& hashes, int x, int y, int partWidth, int partHeight) {
    if (!disk) return nullptr;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    // The stamp is taken before the bytes are read. If the file changes in between, the next call
    // sees another stamp and hashes again instead of trusting the stored hash.
    const FileStamp now = FileStamp::Of(info);
    std::string hash;
    {
        const std::lock_guard<std::mutex> hold(hashes.lock);
        if (const auto found = hashes.files.find(file); found != hashes.files.end() && found->second.stamp == now)
            hash = found->second.hash;
    }
    // Reading and hashing happen outside the lock, so a large file does not hold up other threads.
    // Two of them may hash the same file at once; the later result simply replaces the earlier.
    if (hash.empty()) {
        const std::optional<std::string> bytes = ReadSvgBytes(file);
        if (!bytes) return nullptr;
        hash = codec::Hasher::Sha256Hex(*bytes);
        const std::lock_guard<std::mutex> hold(hashes.lock);
        hashes.files.insert_or_assign(file, SvgHashes::Seen{now, hash});
    }
    return disk->ReadPart(hash, width, height, x, y, partWidth, partHeight);
}

namespace {
// One side may be 0 but not both: 0x64 passes, while 0x0 and -1x64 are logged and reported as bad.
bool BadSvgSize(const std::filesystem::path& path, int width, int height) {
    if (width >= 0 && height >= 0 && (width > 0 || height > 0)) return false;
    Log::Warning("[Render] SVG {} asked at a bad size {}x{}", path.string(), width, height);
    return true;
}
} // namespace

std::shared_ptr<Texture> TextureCache::LoadSvg(const std::filesystem::path& path, int width, int height) {
    if (BadSvgSize(path, width, height)) return nullptr;
    const std::string file = path.lexically_normal().string();
    const std::string key = fmt::format("{}@{}x{}", file, width, height);
    if (auto hit = Find(key)) {
        // Asked for now: a deferred one is drawn here.
        hit->Pixels();
        return hit;
    }
    // A failed drawing gives a null surface, which Adopt returns as null, so failures are not
    // remembered and the next request tries again.
    auto texture = Texture::Adopt(DrawSvg(file, width, height, disk_.get(), *counts_), key);
    if (texture) entries_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::LoadSvgDeferred(const std::filesystem::path& path, int width, int height) {
    if (BadSvgSize(path, width, height)) return nullptr;
    // A deferred texture must know both sides in advance; with one left open, the drawing has to
    // be made now to learn it.
    if (width == 0 || height == 0) return LoadSvg(path, width, height);
    const std::string file = path.lexically_normal().string();
    const std::string key = fmt::format("{}@{}x{}", file, width, height);
    // The key has the same form as in LoadSvg, so either finds the other's texture. Here a hit is
    // returned as it is, drawn or not.
    if (auto hit = Find(key)) return hit;
    std::error_code ec;
    // Checked early because a deferred texture that fails later shows as transparent, while a
    // missing file can still be answered with null.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("[Render] Cannot open SVG {}: no such file", file);
        return nullptr;
    }
    // The second function only reads from disk and does not rasterise. Until a sheet has been
    // kept, asking for a piece therefore draws the whole sheet, which also writes it out for later
    // pieces.
    auto texture = Texture::Deferred(
        width, height, key,
        [file, width, height, disk = disk_, counts = counts_] { return DrawSvg(file, width, height, disk.get(), *counts); },
        [file, width, height, disk = disk_, hashes = svgHashes_](int x, int y, int w, int h) {
            return ReadSvgPart(file, width, height, disk.get(), *hashes, x, y, w, h);
        });
    if (texture) entries_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::PartOf(const std::shared_ptr<Texture>& sheet, int x, int y, int w, int h) {
    if (!sheet) return nullptr;
    // A sized sheet's name already includes its size, so the same rectangle at two scales gets two
    // keys, such as "ui.svg@512x512#8,8,25x25".
    const std::string key = fmt::format("{}#{},{},{}x{}", sheet->Name(), x, y, w, h);
    if (auto hit = Find(key)) return hit;
    auto part = Texture::PartOf(sheet, x, y, w, h, key);
    if (part) entries_[key] = part;
    return part;
}

const std::shared_ptr<TextureCache>& TextureCache::Process() {
    // Never destroyed: art may be let go of by statics torn down after main.
    static const auto* const cache = new std::shared_ptr<TextureCache>(std::make_shared<TextureCache>());
    return *cache;
}

// Lists what is both held by somebody and drawn, so sheets still waiting or with released pixels
// are left out. Expired entries are passed over, not erased.
std::vector<std::string> TextureCache::LiveNames() const {
    std::vector<std::string> names;
    for (const auto& [key, weak] : entries_)
        if (const auto live = weak.lock(); live && live->IsDrawn()) names.push_back(key);
    return names;
}

// Applies the same test as LiveNames, without copying the keys.
size_t TextureCache::LiveCount() const {
    size_t live = 0;
    for (const auto& [key, weak] : entries_)
        if (const auto held = weak.lock(); held && held->IsDrawn()) ++live;
    return live;
}

} // namespace platform::render
