/*
 * Starts programs through posix_spawnp without waiting for them, and can tell beforehand whether a
 * program is there to start. Launch notes the pid of each child it started in children_, and
 * ReapFinished, run at the next Launch and on destruction, collects those that have ended.
 */
#include "platform/device/ProcessLauncher.h"

#include <fmt/core.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace platform::device {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

PosixProcessLauncher::~PosixProcessLauncher() { ReapFinished(); }

// A name with a slash is checked as a path as it stands. A bare name is tried in each PATH folder
// in turn, so "/usr/bin:/bin" gives /usr/bin/name, then /bin/name; empty PATH entries are skipped.
bool PosixProcessLauncher::CanLaunch(const std::string& program) const {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return IsExecutableFile(program);
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!dir.empty() && IsExecutableFile(std::string(dir) + "/" + program)) return true;
    }
    return false;
}

bool PosixProcessLauncher::Launch(const std::vector<std::string>& argv, std::string* error) {
    ReapFinished();
    if (argv.empty() || argv.front().empty()) {
        if (error) *error = "no program given";
        return false;
    }
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call, and the list has to end in
    // a null pointer.
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // The error number is the return value itself, so strerror gets rc and not errno.
    if (rc != 0) {
        if (error) *error = fmt::format("cannot start {}: {}", argv.front(), std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void PosixProcessLauncher::ReapFinished() {
    std::vector<int> running;
    for (int pid : children_) {
        int status = 0;
        // WNOHANG yields 0 only for a child that still runs; an ended child, or a pid that can no
        // longer be waited for, drops off the list.
        if (::waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
    }
    children_.swap(running);
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // These two SDL drivers show no window, so they count as no display even when DISPLAY is set.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) return false;
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace platform::device
