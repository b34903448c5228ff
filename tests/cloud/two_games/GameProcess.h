#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace twogames {

// One run of the built game binary as its own process: its arguments and
// environment additions, the log it writes into its data folder, and how it
// ended. Output on the terminal goes to "<data folder>/console.txt".
class GameProcess {
public:
    // `launcher`, when given, runs the binary (a virtual display's wrapper).
    GameProcess(std::vector<std::string> arguments, std::map<std::string, std::string> environment,
                std::filesystem::path dataFolder, std::vector<std::string> launcher = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The lines the run has added to "fennwick.log" so far.
    std::string Log() const;
    // Waits until the run's log holds `text`; false when the process ended
    // first or `timeout` passed.
    bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout);
    void Signal(int signal);
    // The exit code once the process ended within `timeout`; none when it
    // was still running (it is killed then) or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    std::filesystem::path logFile_;
    std::uintmax_t logStart_ = 0;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<int> exitCode_;
};

} // namespace twogames
