#pragma once
#include "events/calendar_run/CalendarEventSwitch.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/calendar/CalendarRunPolicy.h"

#include "platform/rx/Disposable.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Core {
class ILoading;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Events {

// What a calendar event with a saved run may do with an incoming run before
// it asks the run policy.
enum class ECalendarRunGate {
    // Switch on and level reached: judge the incoming run.
    Open,
    // A saved test run still going holds off switch and level gate: judge it
    // against no incoming run.
    CheatLocked,
    // Switched off: nothing changes, a running season included.
    SwitchedOff,
    // Below the minimum level: the incoming run waits for a late level-up.
    BelowLevel,
};

// The run steps the scheduled events share: the gate, the legacy adoption,
// the pending run and the wait for the level that lets it start.
class CalendarEventRun {
public:
    CalendarEventRun() = default;
    CalendarEventRun(const CalendarEventRun&) = delete;
    CalendarEventRun& operator=(const CalendarEventRun&) = delete;

    // `isTestRunGoing`: the saved run is a test run and is not finished.
    static ECalendarRunGate Judge(bool isTestRunGoing, bool isSwitchedOn, int64_t playerLevel, int64_t minLevel);

    // A legacy record (started, no event id) whose end equals the incoming
    // run's end is that run: it takes the run's id. True when adopted.
    static bool AdoptLegacy(bool isInited, std::string& eventId, Core::DateTime savedEnd,
                            const Flow::Calendar::CalendarEventData* incoming);

    // A test run's id, "<feature>_cheat_<yyyy-MM-dd-HH-mm-ss>" of `now`, and its end:
    // `days` UTC midnights on from the one before `now`.
    static std::string CheatRunId(const std::string& featureName, Core::DateTime now);
    static Core::DateTime CheatRunEnd(Core::DateTime now, int days);

    const Flow::Calendar::CalendarEventData* pending() const { return _pending ? &*_pending : nullptr; }
    void SetPending(const Flow::Calendar::CalendarEventData* run);
    std::optional<Flow::Calendar::CalendarEventData> TakePending();
    // Drops the pending run and the level wait; each activation starts with it.
    void DropPending();

    // Makes `run` pending and, once, retries with it on the first late
    // level-up at or above `minLevel()` (read again at each notification).
    void WaitForLevel(const Flow::Calendar::CalendarEventData& run, Progress::IPlayerProgressService& progress,
                      std::function<int64_t()> minLevel, std::function<void(const Flow::Calendar::CalendarEventData*)> retry);

    // Acts on the gate's answer: a test run still going is judged against no
    // incoming run (`eventData` cleared); below the level the incoming run
    // waits for a late level-up. True when the caller goes on to decide;
    // switched off answers false and leaves its own clean-up to the caller.
    bool PassGate(ECalendarRunGate gate, const Flow::Calendar::CalendarEventData*& eventData,
                  Progress::IPlayerProgressService* progress, std::function<int64_t()> minLevel,
                  std::function<void(const Flow::Calendar::CalendarEventData*)> retry);

    // Judges the switch and the player's level now and acts on the answer as
    // PassGate does; the level wait reads the minimum again at each level-up.
    // `gate`, when given, receives the answer.
    bool Admit(const CalendarEventSwitch& rules, const Core::IRemoteConfigService* remoteConfig,
               Progress::IPlayerProgressService* progress, bool isTestRunGoing, const Flow::Calendar::CalendarEventData*& eventData,
               std::function<void(const Flow::Calendar::CalendarEventData*)> retry, ECalendarRunGate* gate = nullptr);

    // Resumes once the static data has loaded (at once without one); false
    // when the event died meanwhile, so the caller must not touch it.
    static task::Task<bool> StaticDataLoaded(std::shared_ptr<Core::ILoading> staticData, platform::FrameLoop* loop,
                                             std::weak_ptr<bool> alive);

    // What an event does with each part of the run policy's answer.
    struct DecisionSteps {
        std::function<void()> close{};
        // A close holds the incoming start pending and ends the pass, so the
        // next run begins once the closed one has settled; otherwise it
        // begins in the same pass.
        bool isStartHeldOverClose = false;
        // A finished run still owing its end flow settles first, holding the
        // incoming start pending; none: no run owes one.
        std::function<bool()> isEndOwed{};
        std::function<void()> settle{};
        std::function<void(const Flow::Calendar::CalendarEventData&)> begin{};
        std::function<void(const Flow::Calendar::CalendarEventData* incoming, bool isDeferred)> resume{};
    };
    // Asks the run policy about the saved run and the incoming one and takes
    // the steps it answers, in the order close, settle, begin, resume.
    void Apply(const std::optional<Flow::Calendar::SavedRun>& saved, const Flow::Calendar::CalendarEventData* incoming,
               Core::DateTime now, const DecisionSteps& steps);

    // The start the run policy allows for the pending run once the saved run
    // has settled; takes the pending run either way.
    std::optional<Flow::Calendar::CalendarEventData> TakePendingToStart(const std::optional<Flow::Calendar::SavedRun>& saved,
                                                                         Core::DateTime now);

private:
    std::optional<Flow::Calendar::CalendarEventData> _pending;
    rx::Disposable _levelWait;
};

} // namespace Orchardy::Scripts::Events
