#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "flow/calendar/CalendarEventData.h"
#include "platform/rx/CompositeDisposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Promotions {

// What the calendar promotions share when the calendar hands them a run: the
// run held back by the level gate with its wait, the switch and level keys,
// the running test and Begin's time window. Each promotion keeps its own
// record and judge and asks this at the steps they have in common.
class PromotionCalendarGate {
public:
    struct Keys {
        std::string enabledKey;
        std::string minLevelKey;
        int defaultMinLevel = 1;
    };
    using Retry = std::function<void(const Flow::Calendar::CalendarEventData* run)>;

    PromotionCalendarGate(Keys keys, std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                          std::shared_ptr<Progress::IPlayerProgressService> playerProgress);

    // Forgets the held run and ends its wait; the first step of every activation.
    void Clear();
    // Off by default; a switched-off promotion leaves its saved run as it is.
    bool IsEnabled() const;
    int minLevel() const;
    // True at or above the minimum level. Below it, holds `run` and calls
    // `retry` with it at the first late level-up that reaches the level.
    bool PassesLevel(const Flow::Calendar::CalendarEventData* run, Retry retry);

    const std::optional<Flow::Calendar::CalendarEventData>& pendingEvent() const { return _pendingEvent; }

    static bool IsRunning(bool isActive, Core::DateTime finish, Core::DateTime now) { return isActive && finish > now; }
    // A run is begun from its start up to (not at) its end, and only when the
    // saved run's finish is not after its start.
    static bool MayBegin(const Flow::Calendar::CalendarEventData& run, Core::DateTime savedFinish, Core::DateTime now);
    // "[<tag>] <eventId>: unknown configId '<configId>', the <noun> is not started", reported.
    static void ReportUnknownConfig(const std::string& tag, const Flow::Calendar::CalendarEventData& run,
                                    const std::string& noun);

private:
    Keys _keys;
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgress;
    std::optional<Flow::Calendar::CalendarEventData> _pendingEvent;
    rx::CompositeDisposable _pendingSubscriptions;
};

} // namespace Orchardy::Scripts::Promotions
