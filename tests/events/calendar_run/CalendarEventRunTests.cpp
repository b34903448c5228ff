/*
 * Drives CalendarEventRun through Admit and Apply and watches three things: what they return, the
 * steps they call back, and the run left in pending(). Admit judges an incoming run by the remote
 * switch and the player's level, and leaves a run that is below the level waiting for a later
 * level-up. Apply compares a saved run with the incoming one and calls the event's hooks in order,
 * sometimes holding the new run as pending instead of beginning it. Both table tests make a new
 * CalendarEventRun for each case, so no wait carries over from one case to the next.
 */
#include "shop/ShopTestFakes.h"

#include "events/calendar_run/CalendarEventRun.h"

#include "progress/IPlayerProgressService.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Events;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;
using Orchardy::Scripts::Flow::Calendar::SavedRun;

// The LL suffix makes the whole product 64-bit, as tick counts need.
constexpr int64_t kHour = 3600LL * DateTime::kTicksPerSecond;
// A fixed instant: dates in these tests are offsets from it, so no result depends on the real
// clock.
const DateTime kNow = DateTime::Utc(1000 * kHour);

// Two remote keys and the minimum level used when the second key has no value, which is why 12
// passes and 11 does not in the first cases below.
constexpr CalendarEventSwitch kSwitch{"feature_enabled", "feature_min_level", 12};

// The two level sources are independent here. Setting level announces nothing on lateLevel, and a
// lateLevel value leaves level as it was, so a test can move one without the other.
class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> lateLevel;
};

// The end is counted from kNow, so a negative endHours gives a run that is already over: -1 puts
// its end one hour before kNow.
CalendarEventData Row(const std::string& id, int64_t endHours = 48) {
    CalendarEventData run;
    run.eventId = id;
    run.featureName = "feature";
    run.configId = "base";
    run.startDate = kNow;
    run.endDate = DateTime::Utc(kNow.ticks + endHours * kHour);
    return run;
}

// The switch, the player's level and a test run still going, against what the
// event goes on with: the incoming run, none, or nothing at all.
TEST(CalendarEventRun, AdmitLetsARunOnlyPastTheSwitchAndTheLevel) {
    struct Case {
        const char* name;
        bool hasRemote;
        // An empty optional leaves the key out of the fake, which is a different case from a
        // switch stored as false.
        std::optional<bool> switchedOn;
        std::optional<int64_t> minLevel;
        int level;
        bool isTestRunGoing;
        bool admitted;
        ECalendarRunGate gate;
        // False when Admit must turn the caller's pointer away from the incoming run, as it does
        // while a test run is kept going against a closed gate.
        bool keepsIncoming;
    };
    // The remote minimum replaces the default instead of adding to it: level 5 passes with a
    // remote 5 although the default is 12. A going test run matters only when the switch or the
    // level would refuse, so with both open the gate reads Open and not CheatLocked.
    const Case cases[] = {
        {"on and at the default level", true, true, std::nullopt, 12, false, true, ECalendarRunGate::Open, true},
        {"on, below the default level", true, true, std::nullopt, 11, false, false, ECalendarRunGate::BelowLevel, true},
        {"on, at a remote level under the default", true, true, 5, 5, false, true, ECalendarRunGate::Open, true},
        {"switched off by default", true, std::nullopt, std::nullopt, 30, false, false, ECalendarRunGate::SwitchedOff, true},
        {"no remote configuration: off", false, std::nullopt, std::nullopt, 30, false, false, ECalendarRunGate::SwitchedOff, true},
        {"a test run outlives the switch", true, false, std::nullopt, 30, true, true, ECalendarRunGate::CheatLocked, false},
        {"a test run outlives the level", true, true, std::nullopt, 3, true, true, ECalendarRunGate::CheatLocked, false},
        {"a test run with both open is judged as usual", true, true, std::nullopt, 30, true, true, ECalendarRunGate::Open, true},
    };
    for (const auto& c : cases) {
        auto remote = std::make_shared<shoptest::RemoteConfigFake>();
        if (c.switchedOn) remote->switches[kSwitch.enabledKey] = *c.switchedOn;
        if (c.minLevel) remote->numbers[kSwitch.minLevelKey] = *c.minLevel;
        Progress progress;
        progress.level.SetValue(c.level);
        CalendarEventRun run;
        const CalendarEventData incoming = Row("feature_a");
        const CalendarEventData* eventData = &incoming;
        // Starts as Open, so a refusing case fails if Admit leaves the gate unwritten.
        ECalendarRunGate gate = ECalendarRunGate::Open;
        int retries = 0;
        // eventData is passed as a variable because Admit may change it; the check on
        // keepsIncoming compares it with the address it had before.
        const bool admitted = run.Admit(kSwitch, c.hasRemote ? remote.get() : nullptr, &progress, c.isTestRunGoing, eventData,
                                        [&](const CalendarEventData*) { ++retries; }, &gate);
        EXPECT_EQ(admitted, c.admitted) << c.name;
        EXPECT_EQ(gate, c.gate) << c.name;
        EXPECT_EQ(eventData == &incoming, c.keepsIncoming) << c.name;
        EXPECT_EQ(run.pending() != nullptr, c.gate == ECalendarRunGate::BelowLevel) << c.name << ": only a run below the level waits";
        // Nothing was sent on lateLevel, so a retry here could only come from inside Admit itself.
        EXPECT_EQ(retries, 0) << c.name;
    }
}

// A run below the level waits for the first late level-up that reaches the
// minimum as remote configuration says it then, and is retried once.
TEST(CalendarEventRun, ARunBelowTheLevelIsRetriedOnceAtTheMinimumReadAgain) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->switches[kSwitch.enabledKey] = true;
    Progress progress;
    // Stays at 10 for the whole test; the level-ups below arrive through lateLevel only.
    progress.level.SetValue(10);
    CalendarEventRun run;
    const CalendarEventData incoming = Row("feature_a");
    const CalendarEventData* eventData = &incoming;
    std::vector<std::string> retried;
    auto retry = [&](const CalendarEventData* r) { retried.push_back(r ? r->eventId : "none"); };
    ASSERT_FALSE(run.Admit(kSwitch, remote.get(), &progress, false, eventData, retry));
    ASSERT_NE(run.pending(), nullptr);
    EXPECT_EQ(run.pending()->eventId, "feature_a");

    // Raised while the run waits. The minimum is read again at each late level, so 12 no longer
    // suffices and 14 does.
    remote->numbers[kSwitch.minLevelKey] = 14;
    progress.lateLevel.OnNext(12);
    EXPECT_TRUE(retried.empty()) << "12 was the minimum when the run was judged, but 14 is now";
    progress.lateLevel.OnNext(14);
    EXPECT_EQ(retried, std::vector<std::string>{"feature_a"});
    progress.lateLevel.OnNext(15);
    EXPECT_EQ(retried.size(), 1u) << "the wait ends with its retry";

    // level is still 10 and the minimum 14, so the same run is refused and waits a second time.
    // That gives DropPending a live wait to end before level 20 arrives, which would otherwise
    // have retried it.
    ASSERT_FALSE(run.Admit(kSwitch, remote.get(), &progress, false, eventData, retry));
    run.DropPending();
    progress.lateLevel.OnNext(20);
    EXPECT_EQ(retried.size(), 1u) << "a dropped wait retries nothing";
}

// The policy's answer taken in one order; a close or an owed end flow holds
// the incoming start pending where the event asks for it.
TEST(CalendarEventRun, ApplyTakesThePolicysStepsInOrder) {
    // The three saved runs differ in what Apply looks at: going ends ten hours ahead, finished
    // ended an hour ago and has the first flag set, and testRun is still going with the second
    // flag set.
    const SavedRun going{"feature_a", DateTime::Utc(kNow.ticks + 10 * kHour), false, false};
    const SavedRun finished{"feature_a", DateTime::Utc(kNow.ticks - kHour), true, false};
    const SavedRun testRun{"feature_cheat", DateTime::Utc(kNow.ticks + 10 * kHour), false, true};
    const CalendarEventData next = Row("feature_b");
    const CalendarEventData same = Row("feature_a");
    const CalendarEventData ended = Row("feature_b", -1);
    struct Case {
        const char* name;
        std::optional<SavedRun> saved;
        const CalendarEventData* incoming;
        bool isStartHeldOverClose;
        bool isEndOwed;
        // The exact sequence of hook calls, so a missing, extra or misplaced step fails the case.
        std::vector<std::string> steps;
        const char* pending;
    };
    // The first two rows differ only in isStartHeldOverClose. When it is false, close and begin
    // happen in one call and nothing is pending; when it is true, Apply stops after close and
    // keeps feature_b pending.
    const Case cases[] = {
        {"a new run replaces a going one at once", going, &next, false, false, {"close", "begin feature_b"}, nullptr},
        {"a new run waits for the going one to settle", going, &next, true, false, {"close"}, "feature_b"},
        {"a going run with no run handed in closes", going, nullptr, true, false, {"close"}, nullptr},
        {"the same run resumes", going, &same, true, false, {"resume feature_a"}, nullptr},
        {"a test run holds the new run off", testRun, &next, true, false, {"resume feature_b deferred"}, nullptr},
        {"an owed end flow settles before the new run", finished, &next, true, true, {"settle"}, "feature_b"},
        {"a settled run lets the new one begin", finished, &next, true, false, {"begin feature_b"}, nullptr},
        {"an ended run is no run", std::nullopt, &ended, true, false, {}, nullptr},
        {"nothing saved: the run begins", std::nullopt, &next, true, false, {"begin feature_b"}, nullptr},
    };
    for (const auto& c : cases) {
        CalendarEventRun run;
        std::vector<std::string> steps;
        // Every hook that acts appends to the one steps vector, which is what makes their order
        // visible. Designated initialisers must follow the order in which DecisionSteps declares
        // its members, so reordering that struct breaks this code at compile time.
        CalendarEventRun::DecisionSteps hooks{
            .close = [&] { steps.push_back("close"); },
            .isStartHeldOverClose = c.isStartHeldOverClose,
            .isEndOwed = [&] { return c.isEndOwed; },
            .settle = [&] { steps.push_back("settle"); },
            .begin = [&](const CalendarEventData& r) { steps.push_back("begin " + r.eventId); },
            .resume = [&](const CalendarEventData* r, bool isDeferred) {
                steps.push_back("resume " + (r ? r->eventId : std::string("none")) + (isDeferred ? " deferred" : ""));
            }};
        run.Apply(c.saved, c.incoming, kNow, hooks);
        EXPECT_EQ(steps, c.steps) << c.name;
        if (c.pending) {
            // ASSERT rather than EXPECT, since the next line dereferences the pointer; a failure
            // ends the test and skips the remaining cases.
            ASSERT_NE(run.pending(), nullptr) << c.name;
            EXPECT_EQ(run.pending()->eventId, c.pending) << c.name;
        } else {
            EXPECT_EQ(run.pending(), nullptr) << c.name;
        }
    }
}

} // namespace
