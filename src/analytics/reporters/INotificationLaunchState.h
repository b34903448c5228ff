#pragma once

namespace Orchardy::Scripts::Analytics {

// What app-level analytics reads of a push notification service: whether this
// run was opened from one of its notifications. The local and the remote
// notification services each answer through their own interface below.
class ILocalPushNotificationService {
public:
    virtual ~ILocalPushNotificationService() = default;
    virtual bool IsAppOpenedFromNotification() const = 0;
};

class IRemotePushNotificationService {
public:
    virtual ~IRemotePushNotificationService() = default;
    virtual bool IsAppOpenedFromNotification() const = 0;
};

} // namespace Orchardy::Scripts::Analytics
