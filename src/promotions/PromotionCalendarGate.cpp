/*
 * Decides whether a promotion may take a calendar run: the switch, the minimum level and the time
 * window. A run that fails the level test is kept together with one subscription to level-ups, and
 * the first level that suffices empties both before the run goes to the retry. One wait exists at
 * a time, since a new one replaces the last.
 */
#include "promotions/PromotionCalendarGate.h"

#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "progress/IPlayerProgressService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Promotions {

PromotionCalendarGate::PromotionCalendarGate(Keys keys, std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                             std::shared_ptr<Progress::IPlayerProgressService> playerProgress)
    : _keys(std::move(keys)), _remoteConfig(std::move(remoteConfig)), _playerProgress(std::move(playerProgress)) {}

void PromotionCalendarGate::Clear() {
    _pendingEvent.reset();
    _pendingSubscriptions.Clear();
}

// Without remote configuration, or without the key in it, the promotion counts as off.
bool PromotionCalendarGate::IsEnabled() const { return _remoteConfig && _remoteConfig->GetBoolValue(_keys.enabledKey, false); }

int PromotionCalendarGate::minLevel() const {
    if (!_remoteConfig || _keys.minLevelKey.empty()) return _keys.defaultMinLevel;
    return static_cast<int>(_remoteConfig->GetLongValue(_keys.minLevelKey, _keys.defaultMinLevel));
}

// Without a progress service the test passes. A null `run` leaves an earlier held run in place,
// while the wait itself is still renewed with the new `retry`. The level is fixed at this call, so
// a later configuration change does not move a wait already begun.
bool PromotionCalendarGate::PassesLevel(const Flow::Calendar::CalendarEventData* run, Retry retry) {
    const int level = minLevel();
    if (!_playerProgress || _playerProgress->playerLevelRx().Value() >= level) return true;
    if (run) _pendingEvent = *run;
    _pendingSubscriptions.Clear();
    _playerProgress->playerLevelLateUpdateProgressRx()
        .Subscribe([this, level, retry](int reached) {
            // An empty subscription set means the wait was ended, so a notification still under
            // way does nothing.
            if (reached < level || _pendingSubscriptions.Count() == 0) return;
            // Copied first: clearing ends this very handler, and the retry clears what is held.
            Retry call = retry;
            PromotionCalendarGate* gate = this;
            std::optional<Flow::Calendar::CalendarEventData> held = gate->_pendingEvent;
            gate->_pendingEvent.reset();
            gate->_pendingSubscriptions.Clear();
            if (call) call(held ? &*held : nullptr);
        })
        .AddTo(_pendingSubscriptions);
    return false;
}

bool PromotionCalendarGate::MayBegin(const Flow::Calendar::CalendarEventData& run, Core::DateTime savedFinish,
                                     Core::DateTime now) {
    // A saved finish equal to the run's start still lets it begin: with a run from day 10 to day
    // 12, a finish on day 10 passes and one a moment later does not.
    return now >= run.startDate && now < run.endDate && !(savedFinish > run.startDate);
}

void PromotionCalendarGate::ReportUnknownConfig(const std::string& tag, const Flow::Calendar::CalendarEventData& run,
                                                const std::string& noun) {
    Core::DebugExtension::ReportErrorAsException(fmt::format("[{}] {}: unknown configId '{}', the {} is not started", tag,
                                                             run.eventId, run.configId, noun));
}

} // namespace Orchardy::Scripts::Promotions
