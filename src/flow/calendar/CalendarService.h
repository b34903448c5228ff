#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "flow/calendar/CalendarScheduleConfig.h"
#include "flow/calendar/ICalendarFeature.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Flow::Calendar {

// Starts the scheduled features: once remote configuration has loaded it
// reads the schedule, hands every feature its current run (or none), and
// wakes by a server-time timer at each further coming-soon start. What a
// feature does with a run is its own judgement.
class CalendarService final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr const char* kScheduleKey = "event_calendar_schedule";

    // `loop` drives the timer (the current frame loop when null).
    CalendarService(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                    std::vector<std::shared_ptr<ICalendarFeature>> features, platform::FrameLoop* loop = nullptr);
    ~CalendarService() override;

    void Initialize() override;
    void Dispose() override;

    const std::string& loadedSource() const { return _loadedSource; }
    const std::string& loadedJson() const { return _loadedJson; }
    static std::string scheduleKey() { return kScheduleKey; }
    // None until remote configuration has loaded.
    const CalendarScheduleConfig* schedule() const { return _schedule ? &*_schedule : nullptr; }
    const Core::IReadOnlyTimer& timer() const { return _timer; }

private:
    static constexpr auto _LOOKAHEAD = std::chrono::hours(24);

    void Load();
    void OnTimerEnd();
    void Activate(ICalendarFeature& feature, const CalendarEventData* run);
    void PlanFrom(Core::DateTime from);

    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    // Registration order and lookup by name.
    std::vector<std::shared_ptr<ICalendarFeature>> _featureOrder;
    std::map<std::string, ICalendarFeature*> _features;
    Core::TimerV2 _timer;
    rx::CompositeDisposable _disposables;
    std::optional<CalendarScheduleConfig> _schedule;
    Core::DateTime _activatedUntil{};
    std::string _loadedSource;
    std::string _loadedJson;
    bool _loaded = false;
};

} // namespace Orchardy::Scripts::Flow::Calendar
