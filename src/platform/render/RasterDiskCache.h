#pragma once
#include "platform/render/FileStamp.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace platform::render {

// Rasterised SVG pixels kept on disk between runs, so a start draws an
// unchanged sheet from its file instead of rasterising it again. A file is
// named by the drawing's content hash and pixel size and carries the key of
// the build that wrote it; a file from another key, of the wrong size or
// with a bad checksum is ignored and removed, and the caller rasterises anew.
// Writes are not synced: a file lost in a crash is simply made again.
class RasterDiskCache {
public:
    // `key` names what makes the pixels (the game's build, the rasteriser's
    // version); files written under another key are never read.
    RasterDiskCache(std::filesystem::path folder, std::string key);

    // $XDG_CACHE_HOME/fennwick/art, else ~/.cache/fennwick/art; empty when
    // neither variable is set.
    static std::filesystem::path DefaultFolder();
    // The key for this build: `buildVersion` and the executable's build id,
    // with the linked SDL and SDL_image versions and the file layout's version.
    static std::string BuildKey(std::string_view buildVersion);

    // An RGBA32 surface of width x height, or null when no good file is kept.
    SDL_Surface* Read(std::string_view contentHash, int width, int height) const;
    // Only the pixels of `part` (inside width x height) of a kept surface, as a
    // surface of their own: the file is checked whole as Read checks it, read a
    // stretch at a time, and only the part is kept, so a piece of a tall sheet
    // costs the piece. A file this cache has checked whole before and that is
    // still the same file (device, inode, size, time of change) is not checked
    // again: only the part's rows are read, so a sheet kept in pieces is not
    // read whole for each piece. Null when no good file is kept or the part is not inside.
    SDL_Surface* ReadPart(std::string_view contentHash, int width, int height, int x, int y, int partWidth,
                          int partHeight) const;
    // The one kept surface of `contentHash`, whatever its size: for pixels whose
    // size the drawing alone decides (an SVG at its authored size).
    SDL_Surface* ReadOfItsOwnSize(std::string_view contentHash) const;
    // Keeps an RGBA32 surface; false (logged) when it cannot be written.
    bool Write(std::string_view contentHash, const SDL_Surface& surface) const;

    std::filesystem::path FileFor(std::string_view contentHash, int width, int height) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    // Each file found whole and good (or written by this cache), as fstat saw it then.
    struct CheckedFiles {
        std::mutex lock;
        std::unordered_map<std::string, FileStamp> files;
    };

    std::filesystem::path folder_;
    std::string key_;
    std::shared_ptr<CheckedFiles> checked_ = std::make_shared<CheckedFiles>();
};

} // namespace platform::render
