#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Events {

// A calendar event's remote switch and the player level its runs start at.
struct CalendarEventSwitch {
    const char* enabledKey;
    const char* minLevelKey;
    int64_t defaultMinLevel;

    // Off without remote configuration.
    bool IsOn(const Core::IRemoteConfigService* remoteConfig) const;
    // The default without remote configuration.
    int64_t MinLevel(const Core::IRemoteConfigService* remoteConfig) const;
};

} // namespace Orchardy::Scripts::Events
