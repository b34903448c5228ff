#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform {

// A file a long run appends lines to, kept to a bounded size on disk: once it
// holds `limitBytes`, it becomes "<name>.1" (the older "<name>.1" goes) and a
// fresh file starts, so the newest lines, at most twice the limit, are kept.
class RotatingFile {
public:
    RotatingFile(std::filesystem::path path, uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {}
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path previousPath() const;
    uintmax_t limitBytes() const { return limit_; }

    // Opens for appending (making the folder); a file already past the limit is rotated first.
    bool Open();
    bool IsOpen() const { return out_.is_open(); }
    void Close() { out_.close(); }
    // Writes `line` and a newline, flushed. False when the write failed.
    bool AppendLine(std::string_view line);

private:
    void Rotate();

    std::filesystem::path path_;
    uintmax_t limit_;
    uintmax_t size_ = 0;
    std::ofstream out_;
};

} // namespace platform
