/*
 * Reads an event's switch and minimum level from remote configuration on every call and keeps no
 * copy, so callers that need a steady answer must store it.
 */
#include "events/calendar_run/CalendarEventSwitch.h"

#include "data/remote_config/IRemoteConfigService.h"

namespace Orchardy::Scripts::Events {

bool CalendarEventSwitch::IsOn(const Core::IRemoteConfigService* remoteConfig) const {
    return remoteConfig && remoteConfig->GetBoolValue(enabledKey, false);
}

int64_t CalendarEventSwitch::MinLevel(const Core::IRemoteConfigService* remoteConfig) const {
    return remoteConfig ? remoteConfig->GetLongValue(minLevelKey, defaultMinLevel) : defaultMinLevel;
}

} // namespace Orchardy::Scripts::Events
