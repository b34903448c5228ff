#pragma once
#include <string>
#include <vector>

namespace platform::device {

// Starts desktop helpers (mail app, browser). Arguments always travel as a
// vector straight to the program, never through a shell, so a subject line
// or a URL can never become a command.
class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    // True when `program` is an executable path, or a name found on PATH.
    virtual bool CanLaunch(const std::string& program) const = 0;
    // Starts argv[0] with exactly `argv` and does not wait for it.
    virtual bool Launch(const std::vector<std::string>& argv, std::string* error) = 0;
};

// posix_spawnp; children that have ended are reaped on each later launch and
// when the launcher is destroyed, so none stays a zombie for long.
class PosixProcessLauncher final : public IProcessLauncher {
public:
    ~PosixProcessLauncher() override;
    bool CanLaunch(const std::string& program) const override;
    bool Launch(const std::vector<std::string>& argv, std::string* error) override;

private:
    void ReapFinished();
    std::vector<int> children_;
};

// True when a desktop session is there to show a helper's window.
bool HasDisplay();

} // namespace platform::device
