#include "core/time/TimerTestFixture.h"

#include "events/calendar_run/CalendarEventRun.h"
#include "events/calendar_run/CalendarRunTimers.h"

#include "core/time/TimerV2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Orchardy::Scripts::Events;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;

// Each start's end calls back once; a stop or a disarm before the end calls nothing.
TEST(CalendarRunTimer, EachStartEndsOnceUnlessStoppedOrDisarmedFirst) {
    timetest::SteppedTime time{timetest::Utc(2027, 1, 5, 12)};
    int ends = 0;
    CalendarRunTimer timer(&time.loop, [&] { ++ends; });
    EXPECT_EQ(timer.get(), nullptr) << "no countdown before the first start";

    timer.Start(2s);
    ASSERT_NE(timer.get(), nullptr);
    time.Seconds(4);
    EXPECT_EQ(ends, 1);
    time.Seconds(4);
    EXPECT_EQ(ends, 1) << "an end is called once";

    timer.Start(2s);
    timer.Stop();
    time.Seconds(4);
    EXPECT_EQ(ends, 1) << "a stopped countdown ends nothing";

    timer.Start(2s);
    timer.Disarm();
    time.Seconds(4);
    EXPECT_EQ(ends, 1) << "a disarmed countdown runs out without a call";

    timer.Start(2s);
    time.Seconds(4);
    EXPECT_EQ(ends, 2) << "the next start is armed again";
}

CalendarEventData Ahead(const std::string& id, DateTime start) {
    CalendarEventData run;
    run.eventId = id;
    run.startDate = start;
    run.endDate = DateTime::Utc(start.ticks + 48LL * 3600 * DateTime::kTicksPerSecond);
    return run;
}

// An announced run waits as the pending run and is handed back at its start,
// to a retry that drops the wait first thing as the events' activation does;
// a wait dropped before the start hands back nothing.
TEST(CalendarComingSoon, AnAnnouncedRunIsHandedBackAtItsStartUnlessDropped) {
    const DateTime t0 = timetest::Utc(2027, 1, 5, 12);
    timetest::SteppedTime time{t0};
    CalendarEventRun run;
    CalendarComingSoon soon(&time.loop);
    std::vector<std::string> retried;
    auto retry = [&](const CalendarEventData* r) {
        soon.Drop();
        run.DropPending();
        retried.push_back(r ? r->eventId : "none");
    };

    soon.Announce(run, Ahead("feature_a", timetest::Utc(2027, 1, 5, 13)), retry);
    EXPECT_TRUE(soon.isActiveRx().Value());
    ASSERT_NE(run.pending(), nullptr);
    EXPECT_EQ(run.pending()->eventId, "feature_a");
    ASSERT_NE(soon.timer(), nullptr);
    EXPECT_EQ(soon.timer()->endTime(), timetest::Utc(2027, 1, 5, 13));
    time.Suspend(1h);
    time.Frames(8);
    EXPECT_EQ(retried, std::vector<std::string>{"feature_a"});
    EXPECT_FALSE(soon.isActiveRx().Value());
    EXPECT_EQ(run.pending(), nullptr);

    soon.Announce(run, Ahead("feature_b", timetest::Utc(2027, 1, 5, 15)), retry);
    soon.Drop();
    run.DropPending();
    EXPECT_FALSE(soon.isActiveRx().Value());
    time.Suspend(2h);
    time.Frames(8);
    EXPECT_EQ(retried.size(), 1u) << "a dropped wait hands nothing back";
}

} // namespace
