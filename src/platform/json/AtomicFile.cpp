/*
 * Replaces whole files through a temporary and reads whole files into a string, with POSIX calls.
 * Both write methods run the same routine and differ only in whether the folder is synced after
 * the rename. Failures come back as false or an empty optional, and the optional message takes its
 * reason from errno, so cleanup must not change errno before the message is built.
 */
#include "platform/json/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::json {
namespace {

bool Fail(std::string* error, const std::string& what, const std::filesystem::path& path) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
}

// Unique per process and call, so two writes of the same file never share a
// temporary; the pid keeps other processes apart.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // With pid 812, the first write of save.json uses save.json.tmp812-0. It stays in the target's
    // folder because rename cannot cross file systems.
    auto name = path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next turn sends the other
// 6. Empty content succeeds at once.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power loss; failure here loses nothing
// already written, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteThenRename(const std::filesystem::path& path, std::string_view content, std::string* error, bool syncFolder) {
    auto temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create", temp);
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // close and unlink may overwrite errno.
    int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return Fail(error, "cannot write", temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(temp.c_str());
        errno = savedErrno;
        return Fail(error, "cannot replace", path);
    }
    if (syncFolder) SyncFolder(path.parent_path());
    return true;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view content, std::string* error) {
    return WriteThenRename(path, content, error, true);
}

bool AtomicFile::WriteReplaceable(const std::filesystem::path& path, std::string_view content, std::string* error) {
    return WriteThenRename(path, content, error, false);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open", path);
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(error, "cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        // Zero means end of file, so an empty file gives an empty string, not nullopt.
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

} // namespace platform::json
