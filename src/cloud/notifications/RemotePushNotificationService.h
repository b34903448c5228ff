#pragma once
#include "analytics/reporters/INotificationLaunchState.h"

#include "platform/device/PushMessage.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/Disposable.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::device {
class IRemotePushes;
struct PushListener;
} // namespace platform::device
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoading;
}

namespace Orchardy::Scripts::Notifications {

// The kinds of remote pushes by the retention day they are sent on. The
// client only ever names "Unknown": a push that carries no type.
enum class ERemoteNotificationType {
    Unknown = 0,
    RetentionDayTwo = 1,
    RetentionDayThree = 2,
    RetentionDayFive = 3,
    RetentionDaySeven = 4,
    RetentionDayFourteen = 5,
    RetentionDayThirty = 6,
};

// What the game hands the messaging SDK: it reads the campaign type and the
// title out of each push and passes them on to the callbacks given.
class RemotePushListener {
public:
    using Opened = std::function<void(const std::string& type, const std::string& title)>;
    using Received = std::function<void(const std::string& type)>;

    RemotePushListener(Opened onOpened, Received onReceived) : _onOpened(std::move(onOpened)), _onReceived(std::move(onReceived)) {}

    // "notification_type" of the additional data, else the action, else "Unknown".
    static std::string ExtractType(const platform::device::PushMessage& message);
    // The first non-empty of "title", "gcm.notification.title", "google.notification.title".
    static std::string ExtractTitle(const platform::device::PushMessage& message);

    void OnPushReceived(const platform::device::PushMessage& message) const;
    void OnPushOpened(const platform::device::PushMessage& message, const std::string& actionButton) const;
    // The SDK's form of this listener.
    platform::device::PushListener ToSdkListener() const;

private:
    Opened _onOpened;
    Received _onReceived;
};

// Starts push messaging once analytics has loaded and reports a push the
// player opened. Remote pushes pay nothing.
class RemotePushNotificationService final : public Analytics::IRemotePushNotificationService, public di::IInitializable {
public:
    RemotePushNotificationService(platform::device::IRemotePushes& pushes, std::shared_ptr<Core::ILoading> analytics,
                                  rx::MessageBroker* broker);
    ~RemotePushNotificationService() override;

    bool IsAppOpenedFromNotification() const override { return _isAppOpenedFromNotification; }
    bool started() const { return _started; }

    void Initialize() override;
    void HandlePushOpened(const std::string& type, const std::string& title);

private:
    void StartMessaging();

    platform::device::IRemotePushes& _pushes;
    std::shared_ptr<Core::ILoading> _analytics;
    rx::MessageBroker* _broker;
    rx::Disposable _loading;
    bool _isAppOpenedFromNotification = false;
    bool _started = false;
};

} // namespace Orchardy::Scripts::Notifications
