/*
 * Appends lines while counting bytes in size_, so the disk is asked for the size only in Open.
 * Open and AppendLine both rotate once that count reaches limit_.
 */
#include "platform/core/RotatingFile.h"

namespace platform {

std::filesystem::path RotatingFile::previousPath() const {
    std::filesystem::path previous = path_;
    previous += ".1";
    return previous;
}

bool RotatingFile::Open() {
    if (out_.is_open()) out_.close();
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    const uintmax_t size = std::filesystem::file_size(path_, ec);
    // A missing file makes file_size fail and counts as empty.
    size_ = ec ? 0 : size;
    if (size_ >= limit_) Rotate();
    else out_.open(path_, std::ios::app | std::ios::binary);
    return out_.is_open();
}

bool RotatingFile::AppendLine(std::string_view line) {
    if (!out_.is_open()) return false;
    out_ << line << '\n';
    out_.flush();
    if (!out_) return false;
    size_ += line.size() + 1;
    // Checked after the write, so a line is never split between files and a file can pass the
    // limit by part of its last line.
    if (size_ >= limit_) Rotate();
    return true;
}

void RotatingFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, previousPath(), ec);
    // A file that cannot be moved aside is started over rather than left to grow.
    out_.open(path_, ec ? std::ios::trunc | std::ios::binary : std::ios::app | std::ios::binary);
    size_ = 0;
}

} // namespace platform
