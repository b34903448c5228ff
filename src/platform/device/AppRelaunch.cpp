/*
 * Ends the run and, where it can, replaces the process with a fresh start of the same program. The
 * arguments come in through the constructor, and OwnCommandLine can supply them; an empty list
 * means a plain quit. The quit is requested before anything can fail, so each way out of Relaunch
 * leaves the loop asked to stop.
 */
#include "platform/device/AppRelaunch.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::device {

std::string_view ToString(RelaunchFault fault) { return fault == RelaunchFault::ExecFails ? "ExecFails" : "None"; }

ExecAppRelaunch::ExecAppRelaunch(FrameLoop& loop, std::vector<std::string> arguments)
    : loop_(loop), arguments_(std::move(arguments)) {}

std::vector<std::string> ExecAppRelaunch::SplitCommandLine(std::string_view text) {
    std::vector<std::string> args;
    // The NUL after the last argument leaves the text empty and adds nothing, while two NULs in a
    // row keep an empty argument: a, NUL, NUL, b, NUL gives "a", "" and "b".
    while (!text.empty()) {
        const size_t end = text.find('\0');
        args.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return args;
}

std::vector<std::string> ExecAppRelaunch::OwnCommandLine() {
    auto text = json::AtomicFile::Read("/proc/self/cmdline");
    return text ? SplitCommandLine(*text) : std::vector<std::string>{};
}

void ExecAppRelaunch::Relaunch() {
    // Saves happen in the quit handlers; exec would skip them.
    loop_.RequestQuit();
    if (arguments_.empty()) {
        Log::Error("[Relaunch] no command line to start again with, quitting instead");
        return;
    }
    if (fault_ == RelaunchFault::ExecFails) {
        Log::Error("[Relaunch] start failed, quitting instead: fault switch");
        return;
    }
    Log::Info("[Relaunch] starting again with {} arguments", arguments_.size());
    std::vector<char*> argv;
    // These pointers lead into arguments_, which must not change before execv; the null entry
    // marks the end of the list.
    for (auto& a : arguments_) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // Reached only on failure, since a successful execv never returns.
    Log::Error("[Relaunch] start failed, quitting instead: {}", std::strerror(errno));
}

void RecordingAppRelaunch::Relaunch() {
    ++relaunchCount_;
    Log::Info("[Relaunch] relaunch requested (recorded)");
    loop_.RequestQuit();
}

} // namespace platform::device
