#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fwbench {

// In a forked child: becomes `argv` with its output thrown away and, when
// `cacheHome` is set, that as its $XDG_CACHE_HOME. Never returns.
[[noreturn]] inline void ExecQuietly(const std::vector<std::string>& argv, const std::filesystem::path& cacheHome = {}) {
    if (!cacheHome.empty()) ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
        ::dup2(::fileno(null), STDOUT_FILENO);
        ::dup2(::fileno(null), STDERR_FILENO);
    }
    std::vector<std::string> own = argv;
    std::vector<char*> args;
    for (std::string& arg : own) args.push_back(arg.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

} // namespace fwbench
