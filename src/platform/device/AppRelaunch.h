#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace platform::device {

// Starts the game anew (after an account deletion, or to take a cloud copy).
// Relaunch always ends this run: the loop's quit handlers run first, so the
// game saves as on any quit.
class IAppRelaunch {
public:
    virtual ~IAppRelaunch() = default;
    virtual bool canRelaunch() const = 0;
    virtual void Relaunch() = 0;
};

enum class RelaunchFault { None = 0, ExecFails = 1 };
inline constexpr int kRelaunchFaultCount = 2;
std::string_view ToString(RelaunchFault fault);

// Re-executes /proc/self/exe with the arguments this process was started with.
class ExecAppRelaunch final : public IAppRelaunch {
public:
    ExecAppRelaunch(FrameLoop& loop, std::vector<std::string> arguments);

    bool canRelaunch() const override { return !arguments_.empty(); }
    void Relaunch() override;

    RelaunchFault fault() const { return fault_; }
    void SetFault(RelaunchFault fault) { fault_ = fault; }

    // This process's own argument vector, from /proc/self/cmdline.
    static std::vector<std::string> OwnCommandLine();
    // Splits the NUL-separated text of a cmdline file.
    static std::vector<std::string> SplitCommandLine(std::string_view text);

private:
    FrameLoop& loop_;
    std::vector<std::string> arguments_;
    RelaunchFault fault_ = RelaunchFault::None;
};

// For tests and tools that must not replace their own process: counts the
// requests and quits the loop, as the real relaunch does.
class RecordingAppRelaunch final : public IAppRelaunch {
public:
    explicit RecordingAppRelaunch(FrameLoop& loop) : loop_(loop) {}
    bool canRelaunch() const override { return true; }
    void Relaunch() override;
    int relaunchCount() const { return relaunchCount_; }

private:
    FrameLoop& loop_;
    int relaunchCount_ = 0;
};

} // namespace platform::device
