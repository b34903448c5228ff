/*
 * Hands scheduled runs to the features at the right moments. Initialize subscribes to the
 * configuration state and the timer; the first Loaded state triggers Load, which gives each
 * feature its current run or null and plans the first wake-up. From then on OnTimerEnd hands out
 * what has opened since the last hand-out and plans again. _activatedUntil links the two: it marks
 * the moment up to which runs have been dealt with.
 */
#include "flow/calendar/CalendarService.h"

#include "core/boot/ClassName.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/core/Log.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <set>
#include <typeinfo>

namespace Orchardy::Scripts::Flow::Calendar {

CalendarService::CalendarService(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                 std::vector<std::shared_ptr<ICalendarFeature>> features, platform::FrameLoop* loop)
    : _remoteConfig(std::move(remoteConfig)), _timer(loop) {
    for (auto& feature : features) {
        if (!feature) continue;
        const std::string& name = feature->featureName();
        const auto existing = _features.find(name);
        // The first feature registered under a name keeps it; a later one is reported and gets no
        // runs.
        if (existing != _features.end()) {
            Core::DebugExtension::ReportErrorAsException(fmt::format("[EventCalendar] {} and {} share featureName '{}'",
                                                                     Core::ClassName::Of(typeid(*feature)), Core::ClassName::Of(typeid(*existing->second)),
                                                                     name));
            continue;
        }
        // The map holds a plain pointer, taken before the move below; the shared pointer in
        // _featureOrder keeps the feature alive.
        _features.emplace(name, feature.get());
        _featureOrder.push_back(std::move(feature));
    }
}

CalendarService::~CalendarService() { Dispose(); }

void CalendarService::Initialize() {
    if (_remoteConfig)
        _remoteConfig->loadingState()
            .Subscribe([this](Core::ELoadingState state) {
                // The flag makes this happen once, even if the Loaded state is reported again.
                if (state == Core::ELoadingState::Loaded && !_loaded) Load();
            })
            .AddTo(_disposables);
    _timer.onTimerEndRx().Subscribe([this](const rx::Unit&) { OnTimerEnd(); }).AddTo(_disposables);
}

void CalendarService::Dispose() {
    _disposables.Clear();
    // The check lets the destructor call Dispose again after an explicit call.
    if (!_timer.IsDisposed()) _timer.Dispose();
}

void CalendarService::Load() {
    _loaded = true;
    _loadedSource = kScheduleKey;
    _loadedJson = _remoteConfig->GetStringValue(kScheduleKey, "");
    _schedule = CalendarScheduleConfig::Parse(_loadedJson);
    // An unreadable schedule leaves every feature with what its save holds.
    if (!_schedule->isParsed()) return;

    std::set<std::string> warned;
    for (const auto& run : _schedule->events())
        if (!_features.contains(run.featureName) && warned.insert(run.featureName).second)
            platform::Log::Warning("[EventCalendar] No feature in this build for featureName '{}'", run.featureName);

    // One reading serves all features and the plan: runs open at this moment go out now, later
    // ones fall to the timer, with none in between.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    for (const auto& feature : _featureOrder) {
        const auto current = _schedule->GetCurrent(feature->featureName(), now);
        Activate(*feature, current ? &*current : nullptr);
    }
    _activatedUntil = now;
    PlanFrom(now);
}

void CalendarService::OnTimerEnd() {
    if (!_schedule || !_schedule->isParsed()) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // Runs whose coming-soon start passed since the last hand-out; one that
    // also ended meanwhile (the app was away) is passed over.
    for (const auto& run : _schedule->GetActivatingWithin(_activatedUntil, now - _activatedUntil)) {
        // The mark still moves past such a run, so it is not looked at again.
        if (run.endDate <= now) continue;
        const auto it = _features.find(run.featureName);
        if (it != _features.end()) Activate(*it->second, &run);
    }
    _activatedUntil = now;
    PlanFrom(now);
}

// A failing feature is reported and does not keep the others from getting their runs. The run
// pointer refers to a caller's temporary copy, so a feature must copy what it wants to keep.
void CalendarService::Activate(ICalendarFeature& feature, const CalendarEventData* run) {
    try {
        feature.TryActivate(run);
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    } catch (...) {
        Core::DebugExtension::ReportException(std::current_exception());
    }
}

void CalendarService::PlanFrom(Core::DateTime from) {
    const auto upcoming = _schedule->GetActivatingWithin(from, _LOOKAHEAD);
    // With nothing due the timer still runs for the full lookahead and then plans again: a run
    // opening in 30 hours takes a wake-up after 24 hours and another after 6.
    _timer.Start(upcoming.empty() ? Core::TimeSpan(_LOOKAHEAD) : upcoming.front().comingSoonStart - from);
}

} // namespace Orchardy::Scripts::Flow::Calendar
