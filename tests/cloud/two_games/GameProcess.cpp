/*
 * Starts the game with fork and exec, then follows it from outside through its log file and
 * waitpid. The constructor notes where the log ends before it forks, so Log returns just what came
 * later. WaitForLog and Wait can both reap the child; they record that in ended_ and exitCode_,
 * which keeps later calls from signalling or waiting on a pid the system may have given to another
 * process.
 */
#include "GameProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace twogames {

GameProcess::GameProcess(std::vector<std::string> arguments, std::map<std::string, std::string> environment,
                         std::filesystem::path dataFolder, std::vector<std::string> launcher)
    : logFile_(dataFolder / "fennwick.log") {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    // A log of 800 bytes left by an earlier run in the same folder gives 800; no log gives 0.
    logStart_ = std::filesystem::exists(logFile_, ec) ? std::filesystem::file_size(logFile_, ec) : 0;
    const std::string console = (dataFolder / "console.txt").string();
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    // The copies dup2 makes do not inherit O_CLOEXEC, so the game keeps stdout and stderr while
    // this descriptor closes at exec.
    const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    static char binary[] = FENNWICK_BINARY;
    std::vector<char*> argv;
    for (auto& part : launcher) argv.push_back(part.data());
    argv.push_back(binary);
    for (auto& argument : arguments) argv.push_back(argument.data());
    // execv needs the closing null and returns only on failure; the child then exits with 127,
    // which Wait reports as its exit code.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !ended_) Wait(std::chrono::milliseconds(0));
}

std::string GameProcess::Log() const {
    std::ifstream in(logFile_, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(logStart_));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::WaitForLog(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Log().find(text) != std::string::npos) return true;
        int status = 0;
        if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
        }
        // Searches once more, since the text may have been written between the search above and
        // the exit.
        if (ended_) return Log().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void GameProcess::Signal(int signal) {
    if (pid_ > 0 && !ended_) ::kill(pid_, signal);
}

std::optional<int> GameProcess::Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
            break;
        }
        // Checked after waitpid, so a zero timeout, as the destructor passes, still collects a
        // child that has already ended and kills only one still running.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            ended_ = true;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
}

} // namespace twogames
