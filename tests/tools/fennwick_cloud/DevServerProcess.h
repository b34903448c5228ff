#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace clouddev {

// The built fennwick-cloud binary, started on an ephemeral loopback port and
// stopped with SIGTERM when the object goes.
class DevServerProcess {
public:
    explicit DevServerProcess(const std::filesystem::path& dataFolder, std::vector<std::string> extraArguments = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // 0 when the server did not come up; `error` says why.
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::string& error() const { return error_; }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // What the server logged so far (its stderr, kept in "<data folder>/server-log.txt").
    std::string Log() const;
    // Sends SIGTERM and waits; the exit status, or -1.
    int Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int stdoutFd_ = -1;
    std::filesystem::path logFile_;
    std::string error_;
};

} // namespace clouddev
