#include "platform/cloud_backend/SecretFile.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/DamagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform::cloud {

namespace {

bool WriteAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string Errno(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

bool SecretFile::Write(const std::filesystem::path& path, std::string_view content, std::string* error) {
    static std::atomic<int> counter{0};
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // A folder (or anything else) in the file's place would refuse the rename
    // at every start; it is kept aside instead.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        std::string moveError;
        const SystemUtcClock clock;
        if (!prefs::MoveDamagedFileAside(path, clock, &moveError)) {
            if (error) *error = path.string() + " is not a plain file and cannot be moved aside: " + moveError;
            return false;
        }
        Log::Error("[Cloud] {} was not a plain file; it is moved aside for a new one", path.string());
    }
    const auto temp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL with 0600: the secret is never readable by others, not even briefly.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = Errno("cannot create " + temp);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    if (!ok && error) *error = Errno("cannot write " + temp);
    ::close(fd);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = Errno("cannot rename onto " + path.string());
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::optional<std::string> SecretFile::Read(const std::filesystem::path& path, std::string* error) {
    if (error) error->clear();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT && error) *error = Errno("cannot look at " + path.string());
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = path.string() + " is not a plain file";
        return std::nullopt;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (error) *error = path.string() + " may be read by others; refusing it (it must be 0600)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace platform::cloud
