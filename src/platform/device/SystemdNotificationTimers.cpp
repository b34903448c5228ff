/*
 * Hands notifications to the user's service manager as transient timers and stops them by name.
 * Schedule derives the unit name from data folder and id, starts systemd-run and returns the name
 * that Cancel later takes. Success means that the helper program was started; its exit status is
 * not looked at.
 */
#include "platform/device/NotificationTimers.h"

#include "platform/core/Log.h"
#include "platform/device/ProcessLauncher.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace platform::device {

namespace {

// The service manager expands "$NAME" in a command's arguments; "$$" is a plain dollar.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        // "$5" travels as "$$5" and reaches the program as "$5" again.
        if (c == '$') out += '$';
    }
    return out;
}

// FNV-1a: the same folder always gives the same name.
uint32_t FolderHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps those above 0x7f from being sign-extended, which would
    // change the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

SystemdNotificationTimers::SystemdNotificationTimers(IProcessLauncher& launcher, std::filesystem::path program,
                                                     std::filesystem::path dataDir)
    : launcher_(launcher), program_(std::move(program)), dataDir_(std::move(dataDir)) {}

std::string SystemdNotificationTimers::UnitName(const std::filesystem::path& dataDir, int id) {
    std::error_code ec;
    // Made absolute and normalised first, so that from /home both "a/./b" and "/home/a/b" give one
    // name. If that fails, the folder is hashed as given.
    const std::filesystem::path absolute = std::filesystem::absolute(dataDir, ec);
    return fmt::format("fennwick-notification-{:08x}-{}", FolderHash((ec ? dataDir : absolute).lexically_normal().string()), id);
}

bool SystemdNotificationTimers::Available(const IProcessLauncher& launcher) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // systemctl is required too, because Cancel runs it.
    if (!runtime || !*runtime || !launcher.CanLaunch("systemd-run") || !launcher.CanLaunch("systemctl")) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

std::string SystemdNotificationTimers::Schedule(const LocalNotification& notification) {
    // The id is part of the unit name and is what the started program is told to deliver, so a
    // notification without one cannot be handed over.
    if (notification.id <= 0) return {};
    const std::string unit = UnitName(dataDir_, notification.id);
    // Whole seconds only, since the format would otherwise print a fraction: 12:00:00.9 becomes
    // 12:00:00.
    const auto at = std::chrono::time_point_cast<std::chrono::seconds>(notification.fireTime);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(dataDir_, ec);
    // The timer's program does not run in this process's working directory, hence the absolute
    // folder. AccuracySec narrows systemd's default window of one minute, --collect unloads the
    // unit even after a failure, and "--" ends systemd-run's own options.
    const std::vector<std::string> argv{"systemd-run",
                                        "--user",
                                        "--quiet",
                                        "--collect",
                                        "--unit=" + unit,
                                        fmt::format("--on-calendar={:%Y-%m-%d %H:%M:%S} UTC", at),
                                        "--timer-property=AccuracySec=1s",
                                        "--",
                                        Literal(program_.string()),
                                        "--deliver-notification",
                                        std::to_string(notification.id),
                                        "--data-dir",
                                        Literal((ec ? dataDir_ : folder).string())};
    std::string error;
    if (!launcher_.Launch(argv, &error)) {
        Log::Warning("[Notifications] {} not handed to the service manager: {}", unit, error);
        return {};
    }
    Log::Info("[Notifications] {} handed to the service manager for {:%Y-%m-%d %H:%M:%S} UTC", unit, at);
    return unit;
}

void SystemdNotificationTimers::Cancel(const std::string& unit) {
    std::string error;
    // Stopping the timer and not the service leaves a delivery that is already running alone.
    if (!launcher_.Launch({"systemctl", "--user", "--quiet", "stop", unit + ".timer"}, &error))
        Log::Warning("[Notifications] cannot stop {}: {}", unit, error);
}

} // namespace platform::device
