#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/device/DelayedCalls.h"
#include "platform/device/LocalNotificationsApi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::device {

class IDesktopNotifier;
class INotificationTimers;

enum class NotificationFault { None = 0, PermissionDenied = 1 };
inline constexpr int kNotificationFaultCount = 2;
std::string_view ToString(NotificationFault fault);

// Local notifications kept in one JSON file in the data folder, so they
// survive the game's exit as on a phone: a notification whose time passes
// while the game is closed is delivered when it starts again. The frame loop
// polls the wall clock for due ones. With a desktop, a notification shown
// while the game runs goes to the desktop's notification service, and the
// ones still to come when the game quits are handed to the service manager's
// timers (stopped by name at the next start, which delivers from the file).
// Tap stands for the player opening a displayed notification: the game is
// then started from it on its next launch.
class LocalNotifications final : public ILocalNotifications {
public:
    static constexpr size_t kDeliveredKept = 50;

    LocalNotifications(FrameLoop& loop, const IUtcClock& clock, std::filesystem::path file, double permissionLatencySeconds = 0.5);

    void RequestPermission() override;
    PermissionStatus permission() const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::optional<LocalNotification> LaunchNotification() const override { return launchNotification_; }

    // The desktop's notification service and the service manager's timers;
    // either may be null (a headless run: the file alone). Stops the timers a
    // previous run handed over, whose notifications this run delivers itself.
    // Not owned; they must outlive this object.
    void UseDesktop(IDesktopNotifier* notifier, INotificationTimers* timers);
    // At the game's end: every notification still to come goes to the timers.
    void HandOverScheduled();
    // Timers handed over and not stopped since.
    const std::vector<std::string>& handedOverTimers() const { return timers_; }
    // A scheduled notification as the file holds it, for the program a timer starts.
    static std::optional<LocalNotification> ReadScheduled(const std::filesystem::path& file, int id);

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    // Oldest first, at most kDeliveredKept.
    const std::vector<DeliveredNotification>& delivered() const { return delivered_; }
    // Displayed notifications, i.e. delivered, shown and not cancelled or opened.
    std::vector<LocalNotification> displayed() const;
    // Opens a displayed notification; false when none has that id.
    bool Tap(int id);

    NotificationFault fault() const { return fault_; }
    void SetFault(NotificationFault fault) { fault_ = fault; }

private:
    void Load();
    void Save() const;
    void DeliverDue(bool appRunning);
    bool Deliverable(const LocalNotification& n, bool appRunning) const;
    const NotificationChannel* FindChannel(const std::string& id) const;

    FrameLoop& loop_;
    const IUtcClock& clock_;
    std::filesystem::path file_;
    double permissionLatency_;
    DelayedCalls calls_;
    FrameLoop::Handle poll_;
    PermissionStatus permission_ = PermissionStatus::NotDetermined;
    NotificationFault fault_ = NotificationFault::None;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::vector<DeliveredNotification> delivered_;
    // Ids of delivered notifications still in the tray.
    std::vector<int> displayedIds_;
    std::optional<LocalNotification> launchNotification_;
    std::optional<LocalNotification> tappedForNextLaunch_;
    IDesktopNotifier* notifier_ = nullptr;
    INotificationTimers* timerService_ = nullptr;
    std::vector<std::string> timers_;
};

} // namespace platform::device
