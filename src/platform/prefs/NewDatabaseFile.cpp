#include "platform/prefs/NewDatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform::prefs {
namespace {

bool SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool NewDatabaseFile::IsNew(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    // A file that cannot be looked at may hold a game: it is not treated as new.
    return !ec && status.type() == std::filesystem::file_type::regular && std::filesystem::file_size(file, ec) == 0 && !ec;
}

bool NewDatabaseFile::Sync(const std::filesystem::path& file) {
    const bool fileSynced = SyncPath(file, O_RDONLY);
    return SyncPath(file.parent_path(), O_RDONLY | O_DIRECTORY) && fileSynced;
}

} // namespace platform::prefs
