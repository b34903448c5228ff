#pragma once
#include "analytics/service/AnalyticEventParams.h"
#include "analytics/service/EAnalyticSenderType.h"

#include <functional>
#include <string>

namespace rx {
class Disposable;
}

namespace Orchardy::Scripts::Analytics {

struct AnalyticEventData;

// The one gateway to the analytics backends. Features publish analytic
// message records; the reporters turn them into events here.
class IAnalyticService {
public:
    using EventTrackHandler = std::function<void(const AnalyticEventData&)>;

    virtual ~IAnalyticService() = default;

    // Called with each event just before it is sent; the handle unsubscribes.
    [[nodiscard]] virtual rx::Disposable OnEventTrack(EventTrackHandler handler) = 0;
    // The player's analytics id; empty (and an error log) before the save is loaded.
    virtual std::string userId() const = 0;
    // Returns at once; the event goes out when the service and remote
    // configuration are ready, or is dropped after 30 s of waiting.
    virtual void TrackEvent(std::string eventName, AnalyticEventParams eventParams, EAnalyticSenderType senderType) = 0;
    virtual void TrackLevelUp(int level) = 0;
    virtual void SetUserStringProperty(const std::string& key, const std::string& value) = 0;
};

} // namespace Orchardy::Scripts::Analytics
