#pragma once
#include "analytics/reporters/INotificationLaunchState.h"
#include "cloud/notifications/ELocalNotificationType.h"
#include "cloud/notifications/LocalPushNotificationSaveData.h"
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class IUtcClock;
}
namespace platform::device {
class ILocalNotifications;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IGrantRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Notifications {

// Schedules the game's local notifications whenever the app goes to the
// background or quits and cancels them all when it comes back. A run started
// from one of them is noticed once, at start-up: a first-day one pays its
// gift, and the tap goes to analytics.
class LocalPushNotificationService final : public Analytics::ILocalPushNotificationService,
                                           public Core::ManualPersistent<LocalPushNotificationSaveData>,
                                           public di::IInitializable {
public:
    static constexpr const char* CHANNEL_ID = "high_priority_channel";
    static constexpr const char* SMALL_ICON = "icon_small";
    static constexpr const char* FAMILIAR_ICON_PREFIX = "icon_big_familiar_";
    static constexpr int FIRST_DAY_GIFT_ENERGY = 50;

    struct Dependencies {
        platform::device::ILocalNotifications& notifications;
        platform::FrameLoop& loop;
        // The device's own clock, on which notifications fire; the system clock when null.
        const platform::IUtcClock* deviceClock = nullptr;
        // Either may be absent: no energy notice, no first-day gift.
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<Rewards::IGrantRewardService> grants;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
        // Uniform in [0, 1]; a generator seeded from the device's entropy when absent.
        std::function<double()> random;
        // The server-anchored clock; ServerTime::UtcNow when absent.
        std::function<Core::DateTime()> serverNow;
    };

    explicit LocalPushNotificationService(Dependencies dependencies);
    ~LocalPushNotificationService() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    bool IsAppOpenedFromNotification() const override { return _isAppOpenedFromNotification; }
    bool isNotificationScheduled() const { return _isNotificationScheduled; }

    std::optional<LocalPushNotificationSaveData> GetSave() override { return _saveData; }
    void LoadSave(const LocalPushNotificationSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    void Initialize() override;

    // The steps of start-up and the frame loop's events, callable on their own.
    task::Task<void> StartAsync();
    void ScheduleAll();
    void CancelAll();
    void HandleOpenedFromNotification(const std::string& type, const std::string& title);

private:
    struct Texts {
        const char* title;
        const char* text;
        std::string largeIcon;
    };

    void Subscribe();
    void ScheduleDayOne();
    void ScheduleEnergyFull();
    void SchedulePotions();
    void ScheduleFamiliarQuest();
    // A fire time of none (out of range) is dropped with a warning.
    void Send(ELocalNotificationType type, const Texts& texts, std::optional<platform::UtcTime> fireTime);
    // None for a moment further away than a notification ever waits: a
    // damaged date can lie centuries off, past what the device clock holds.
    std::optional<platform::UtcTime> DeviceTimeOf(Core::DateTime serverMoment) const;
    platform::UtcTime DeviceNow() const;
    Core::DateTime ServerNow() const;
    rx::MessageBroker& broker() const;

    Dependencies _deps;
    std::function<double()> _random;
    LocalPushNotificationSaveData _saveData;
    bool _isAppOpenedFromNotification = false;
    bool _isNotificationScheduled = false;
    std::map<int32_t, Core::DateTime> _brewingOrders;
    std::optional<Core::DateTime> _familiarCooldownEnd;
    int32_t _familiarStageIndex = 0;
    platform::FrameLoop::Handle _pause, _quit;
    rx::CompositeDisposable _subscriptions;
    task::CancellationTokenSource _lifetime;
};

} // namespace Orchardy::Scripts::Notifications
