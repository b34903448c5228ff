#pragma once
#include <cstdint>

#include <sys/stat.h>

namespace platform::render {

// A file as stat saw it: while every field stays the same, the file's bytes
// are taken to be the same, so what was learnt from them (a check, a hash) holds.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t changedSeconds = 0, changedNanoseconds = 0;

    static FileStamp Of(const struct stat& info) {
        return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<uint64_t>(info.st_size),
                static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
    }
    bool operator==(const FileStamp&) const = default;
};

} // namespace platform::render
