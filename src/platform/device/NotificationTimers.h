#pragma once
#include "platform/device/Notification.h"

#include <filesystem>
#include <string>

namespace platform::device {

class IProcessLauncher;

// Notifications that fall due after the game quit, handed to the user's
// service manager so the desktop shows them on time without the game.
class INotificationTimers {
public:
    virtual ~INotificationTimers() = default;
    // The name of the timer that will show it; empty when it was not handed over.
    virtual std::string Schedule(const LocalNotification& notification) = 0;
    // Stops a timer handed over before (it may have fired or be gone already).
    virtual void Cancel(const std::string& unit) = 0;
};

// One transient timer per notification through `systemd-run --user`. Its unit
// is named after the data folder and the notification's id, and all it runs is
// this game's program with "--deliver-notification <id> --data-dir <folder>":
// the texts stay in the notification file and never reach a command line.
// Every argument is passed as its own, through the launcher (no shell).
class SystemdNotificationTimers final : public INotificationTimers {
public:
    SystemdNotificationTimers(IProcessLauncher& launcher, std::filesystem::path program, std::filesystem::path dataDir);

    std::string Schedule(const LocalNotification& notification) override;
    void Cancel(const std::string& unit) override;

    // "fennwick-notification-<8 hex digits of the folder>-<id>".
    static std::string UnitName(const std::filesystem::path& dataDir, int id);
    // A user service manager runs for this session, and systemd-run is there to reach it.
    static bool Available(const IProcessLauncher& launcher);

private:
    IProcessLauncher& launcher_;
    std::filesystem::path program_;
    std::filesystem::path dataDir_;
};

} // namespace platform::device
