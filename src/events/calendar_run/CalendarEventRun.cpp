/*
 * Takes an incoming calendar run from the gate to the event's own steps. Admit judges switch and
 * level, and PassGate then lets the run through, clears it or parks it. Apply asks the run policy
 * and calls the steps it answers. A parked run sits in the single `_pending` slot, shared by the
 * level wait, a start held back in Apply and outside callers of SetPending, so a newer run
 * replaces an older one.
 */
#include "events/calendar_run/CalendarEventRun.h"

#include "core/loading/ILoading.h"
#include "platform/task/Waits.h"
#include "progress/IPlayerProgressService.h"

#include <algorithm>

namespace Orchardy::Scripts::Events {

// The test run is checked first, so with the switch off it gives CheatLocked, not SwitchedOff.
// Without one, a switched-off event below its level gives SwitchedOff, and no level wait is set
// up. A test run with switch on and level reached is Open and does meet the incoming run.
ECalendarRunGate CalendarEventRun::Judge(bool isTestRunGoing, bool isSwitchedOn, int64_t playerLevel, int64_t minLevel) {
    const bool levelReached = playerLevel >= minLevel;
    if (isTestRunGoing && (!isSwitchedOn || !levelReached)) return ECalendarRunGate::CheatLocked;
    if (!isSwitchedOn) return ECalendarRunGate::SwitchedOff;
    if (!levelReached) return ECalendarRunGate::BelowLevel;
    return ECalendarRunGate::Open;
}

bool CalendarEventRun::AdoptLegacy(bool isInited, std::string& eventId, Core::DateTime savedEnd,
                                   const Flow::Calendar::CalendarEventData* incoming) {
    // The equal end date is the only link between the two, so it must match exactly. A record that
    // already has an id is left alone.
    if (!incoming || !isInited || !eventId.empty() || incoming->endDate != savedEnd) return false;
    eventId = incoming->eventId;
    return true;
}

std::string CalendarEventRun::CheatRunId(const std::string& featureName, Core::DateTime now) {
    // Nineteen characters are the date (10), the T and the time (8), which cuts off fractions and
    // zone. Two ids made for one feature within the same second are equal.
    std::string stamp = now.ToIso8601().substr(0, 19);
    std::replace(stamp.begin(), stamp.end(), 'T', '-');
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    return featureName + "_cheat_" + stamp;
}

Core::DateTime CalendarEventRun::CheatRunEnd(Core::DateTime now, int days) {
    constexpr int64_t kTicksPerDay = 24LL * 3600 * Core::DateTime::kTicksPerSecond;
    // The remainder is the time since midnight. At 15:00, `days` 1 gives the next midnight, 9
    // hours on, and 0 gives the midnight already past.
    return Core::DateTime::Utc(now.ticks - now.ticks % kTicksPerDay + days * kTicksPerDay);
}

void CalendarEventRun::SetPending(const Flow::Calendar::CalendarEventData* run) {
    if (run) _pending = *run;
    else _pending.reset();
}

std::optional<Flow::Calendar::CalendarEventData> CalendarEventRun::TakePending() {
    auto run = std::move(_pending);
    // Moving from an optional leaves it holding a moved-from value, so without the reset pending()
    // would still answer with a run.
    _pending.reset();
    return run;
}

void CalendarEventRun::DropPending() {
    // Both go together: a wait left subscribed would hand the next pending run to the old retry.
    _pending.reset();
    _levelWait.Dispose();
}

void CalendarEventRun::WaitForLevel(const Flow::Calendar::CalendarEventData& run, Progress::IPlayerProgressService& progress,
                                    std::function<int64_t()> minLevel,
                                    std::function<void(const Flow::Calendar::CalendarEventData*)> retry) {
    _pending = run;
    _levelWait = progress.playerLevelLateUpdateProgressRx().Subscribe(
        [this, minLevel = std::move(minLevel), retry = std::move(retry)](int level) {
            // With a minimum of 10, level 9 returns and keeps waiting, while 10 goes on.
            if (level < minLevel() || !_pending) return;
            // The retry drops this subscription first thing; keep the run and the handler alive past that.
            const Flow::Calendar::CalendarEventData run = *_pending;
            const auto handler = retry;
            // Disposed before the retry, so a new wait the retry sets up is not the one thrown
            // away. `_pending` stays set for the retry to drop or replace.
            _levelWait.Dispose();
            handler(&run);
        });
}

bool CalendarEventRun::PassGate(ECalendarRunGate gate, const Flow::Calendar::CalendarEventData*& eventData,
                                Progress::IPlayerProgressService* progress, std::function<int64_t()> minLevel,
                                std::function<void(const Flow::Calendar::CalendarEventData*)> retry) {
    switch (gate) {
    case ECalendarRunGate::CheatLocked: eventData = nullptr; return true;
    case ECalendarRunGate::SwitchedOff: return false;
    case ECalendarRunGate::BelowLevel:
        // Without a run or a progress service there is nothing to wait for, and the answer is
        // still false.
        if (eventData && progress) WaitForLevel(*eventData, *progress, std::move(minLevel), std::move(retry));
        return false;
    case ECalendarRunGate::Open: return true;
    }
    return false;
}

bool CalendarEventRun::Admit(const CalendarEventSwitch& rules, const Core::IRemoteConfigService* remoteConfig,
                             Progress::IPlayerProgressService* progress, bool isTestRunGoing,
                             const Flow::Calendar::CalendarEventData*& eventData,
                             std::function<void(const Flow::Calendar::CalendarEventData*)> retry, ECalendarRunGate* gate) {
    // No progress service counts as level 0, so any minimum above 0 is then not reached.
    const int level = progress ? progress->playerLevelRx().Value() : 0;
    const ECalendarRunGate judged = Judge(isTestRunGoing, rules.IsOn(remoteConfig), level, rules.MinLevel(remoteConfig));
    // Lets the caller tell SwitchedOff from BelowLevel, since PassGate answers false to both.
    if (gate) *gate = judged;
    // The level wait keeps a copy of `rules` but only the bare `remoteConfig` pointer, which must
    // outlive the wait.
    return PassGate(
        judged, eventData, progress, [rules, remoteConfig] { return rules.MinLevel(remoteConfig); }, std::move(retry));
}

task::Task<bool> CalendarEventRun::StaticDataLoaded(std::shared_ptr<Core::ILoading> staticData, platform::FrameLoop* loop,
                                                    std::weak_ptr<bool> alive) {
    while (staticData && staticData->loadingState().Value() != Core::ELoadingState::Loaded) {
        auto frame = task::NextFrame(task::CancellationToken::None(), loop);
        co_await frame;
        // Checked after each suspension, the only place where the event can die in between. The
        // weak pointer watches the event without keeping it alive.
        if (alive.expired()) co_return false;
    }
    co_return !alive.expired();
}

// An empty `isEndOwed` is allowed. The other steps are called unchecked, so each one the policy
// can reach must be set, or the call throws.
void CalendarEventRun::Apply(const std::optional<Flow::Calendar::SavedRun>& saved, const Flow::Calendar::CalendarEventData* incoming,
                             Core::DateTime now, const DecisionSteps& steps) {
    const auto decision = Flow::Calendar::CalendarRunPolicy::Decide(saved, incoming, now);
    // Null when the policy starts nothing, so holding it also clears an older pending run.
    const Flow::Calendar::CalendarEventData* held = decision.start ? incoming : nullptr;
    if (decision.close) {
        if (steps.isStartHeldOverClose) {
            // Set before the close, so the close can already find the run it has to start
            // afterwards.
            SetPending(held);
            steps.close();
            return;
        }
        steps.close();
    }
    // Asked after the close, so it sees the state the close left behind.
    if (steps.isEndOwed && steps.isEndOwed()) {
        SetPending(held);
        steps.settle();
        return;
    }
    if (decision.start && incoming) steps.begin(*incoming);
    if (decision.resume) steps.resume(incoming, decision.defer);
}

std::optional<Flow::Calendar::CalendarEventData> CalendarEventRun::TakePendingToStart(
    const std::optional<Flow::Calendar::SavedRun>& saved, Core::DateTime now) {
    auto run = TakePending();
    if (!run) return std::nullopt;
    // The policy is asked again because the saved run and the time have moved on since the run was
    // parked. A refused run is dropped, not put back.
    if (!Flow::Calendar::CalendarRunPolicy::Decide(saved, &*run, now).start) return std::nullopt;
    return run;
}

} // namespace Orchardy::Scripts::Events
