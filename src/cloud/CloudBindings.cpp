/*
 * Binds the device's local and remote notification services as single instances that are built
 * without waiting for a first request, and registers the local one for saving. Each binder first
 * checks that the platform offers its api and binds nothing when it does not. The factories run
 * later, inside the container, so whatever they need from the install context is copied out first;
 * the rest they resolve when they are called.
 */
#include "cloud/CloudBindings.h"

#include "analytics/reporters/INotificationLaunchState.h"
#include "analytics/service/AnalyticService.h"
#include "cloud/notifications/LocalPushNotificationService.h"
#include "cloud/notifications/RemotePushNotificationService.h"
#include "core/loading/ILoading.h"
#include "core/save/IPersistent.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/device/LocalNotificationsApi.h"
#include "platform/device/RemotePushes.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"

#include <memory>
#include <utility>

namespace Orchardy::Scripts::Notifications {

using namespace Core;

// Schedules at pause and quit on the device's notifications; the wallet's
// energy and the older grant flow join when bound.
void BindLocalPushNotificationService(di::Container& c, const InstallContext& context) {
    if (!context.platform.localNotifications) {
        platform::Log::Warning("[BootstrapInstaller] no local notifications on this platform; none are scheduled");
        return;
    }
    // Taken out of `context` here because the factory below captures by value and may run after
    // this call has returned. `loop` and `deviceClock` are plain pointers: what they point to must
    // still exist when the service is built and used.
    platform::FrameLoop* loop = context.Loop();
    auto notifications = context.platform.localNotifications;
    const platform::IUtcClock* deviceClock = context.deviceClock;
    c.Bind<Notifications::LocalPushNotificationService>()
        .To<Notifications::LocalPushNotificationService, Analytics::ILocalPushNotificationService, IPersistent, di::IInitializable>()
        .AsSingle().NonLazy().FromMethod([=](di::Resolver& r) {
            Notifications::LocalPushNotificationService::Dependencies d{*notifications, *loop, deviceClock, {}, {}, nullptr, {}, {}};
            d.currency = r.Resolve<Rewards::ICurrencyService>();
            // Optional here: progress and its grants (they need the tables and the window inputs).
            d.grants = r.TryResolve<Rewards::IGrantRewardService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            // The service works on a reference to `*notifications`, so the shared pointer is
            // passed along with it: the api has to live at least as long as the service.
            return OwnedWith(new Notifications::LocalPushNotificationService(std::move(d)), notifications);
        });
}

// Push messaging starts once analytics has loaded.
void BindRemotePushNotificationService(di::Container& c, const InstallContext& context) {
    // Unlike the local binder, this one leaves without a log line.
    if (!context.platform.remotePushes) return;
    auto pushes = context.platform.remotePushes;
    c.Bind<Notifications::RemotePushNotificationService>()
        .To<Notifications::RemotePushNotificationService, Analytics::IRemotePushNotificationService, di::IInitializable>()
        .AsSingle().NonLazy().FromMethod([pushes](di::Resolver& r) {
            std::shared_ptr<ILoading> analytics = r.Resolve<Analytics::AnalyticService>();
            return OwnedWith(new Notifications::RemotePushNotificationService(*pushes, analytics, r.Resolve<rx::MessageBroker>().get()), pushes);
        });
}

// Needs only the registry, so it does not look at whether the platform has local notifications and
// the service was bound.
void PersistLocalPushNotificationService(PersistentRegistry& registry) { Persist<LocalPushNotificationService>(registry); }

} // namespace Orchardy::Scripts::Notifications
