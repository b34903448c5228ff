#pragma once
#include "core/boot/InstallContext.h"

// The device's notifications: the local ones scheduled at pause and quit (on
// the device's clock) and the remote pushes' reporting, and the registration
// of the local ones' record. The installer's table lists them at their places
// in the boot's order; the cloud save's mirror, reset and conflict window
// read the boot's cloud state and stay with the composition root.
namespace Orchardy::Scripts::Notifications {

void BindLocalPushNotificationService(di::Container& c, const Core::InstallContext& context);
void BindRemotePushNotificationService(di::Container& c, const Core::InstallContext& context);

void PersistLocalPushNotificationService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Notifications
