/*
 * Runs a server binary as a child process and learns its port from what it prints. The constructor
 * forks and execs with stdout on a pipe and stderr appended to a log file, then blocks until a
 * first line arrives, the child ends or ten seconds pass. Failures don't throw: they leave the
 * port at 0 and a message in error_. Stop() ends and reaps the child, and the destructor calls it
 * too.
 */
#include "DevServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace clouddev {

DevServerProcess::DevServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> extraArguments) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the exec'd program; the dup2 copy on stdout
    // doesn't inherit the flag, so that one survives.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    const std::string db = (dataFolder / "cloud.sqlite").string();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    logFile_ = dataFolder / "server-log.txt";
    const int log = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        std::vector<const char*> argv{FENNWICK_CLOUD_BINARY, "--port", "0", "--db", db.c_str()};
        for (const auto& argument : extraArguments) argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        ::execv(FENNWICK_CLOUD_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(out[1]);
    if (log >= 0) ::close(log);
    stdoutFd_ = out[0];
    if (pid_ < 0) {
        error_ = "fork failed";
        return;
    }
    // The server prints its address once it listens; read up to that line.
    const std::string marker = "listening on http://127.0.0.1:";
    std::string text;
    // One deadline covers all reads, so output arriving in pieces can't extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{stdoutFd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            error_ = "the server printed no address in time";
            return;
        }
        char buffer[256];
        ssize_t n = ::read(stdoutFd_, buffer, sizeof buffer);
        // End of file shows up here only because the parent closed its own write end; a failed
        // exec also lands here, with empty text.
        if (n <= 0) {
            error_ = "the server ended before listening: " + text;
            return;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    const auto at = text.find(marker);
    if (at == std::string::npos) {
        error_ = "unexpected first line: " + text;
        return;
    }
    port_ = std::stoi(text.substr(at + marker.size()));
}

int DevServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Makes a second Stop(), such as the destructor's, return -1 without signalling a pid that may
    // have been reused.
    pid_ = -1;
    if (stdoutFd_ >= 0) ::close(stdoutFd_);
    stdoutFd_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DevServerProcess::Log() const {
    std::ifstream in(logFile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DevServerProcess::~DevServerProcess() { Stop(); }

} // namespace clouddev
