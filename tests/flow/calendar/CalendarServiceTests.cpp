/*
 * Drives CalendarService on a stepped clock and checks which run reaches which feature, and when.
 * The schedule text goes into a fake remote config; once that reports Loaded, the service reads
 * it, hands each feature its current run or null, and plans a timer to the next activation. Moving
 * the clock past that point makes the service hand out the run that is due and plan again. The
 * text must be set before the config turns Loaded, because it is read only once.
 */
#include "core/time/TimerTestFixture.h"

#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/calendar/CalendarService.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <fmt/core.h>

#include <stdexcept>

using namespace Orchardy::Scripts::Flow::Calendar;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Core::ELoadingState;
using Orchardy::Scripts::Core::ServerTime;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

// Answers every key but the schedule's with the caller's default. While schedule is unset, that
// key falls back to the default too, which is different from an empty text.
class ScheduleConfig final : public Orchardy::Scripts::Core::IRemoteConfigService {
public:
    bool GetBoolValue(const std::string&, bool d) const override { return d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        ++reads;
        return key == "event_calendar_schedule" && schedule ? *schedule : d;
    }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return schedule; }
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }

    std::optional<std::string> schedule;
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loading};
    // Mutable because the getter that counts is const. It counts string reads of any key.
    mutable int reads = 0;
};

class RecordingFeature : public ICalendarFeature {
public:
    explicit RecordingFeature(std::string name) : _name(std::move(name)) {}
    const std::string& featureName() const override { return _name; }
    // Records before it throws, so a failing feature still shows that it was called. A null run is
    // noted as "none".
    void TryActivate(const CalendarEventData* run) override {
        handed.push_back(run ? run->eventId : "none");
        at.push_back(ServerTime::UtcNow());
        if (throws) throw std::runtime_error("feature failed");
    }
    std::vector<std::string> handed;
    std::vector<DateTime> at;
    bool throws = false;

private:
    std::string _name;
};

// A second type, needed because the warning about a shared name quotes the class names of both
// features.
class OtherFeature final : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
};

std::string RunJson(const std::string& feature, DateTime start, DateTime end, int comingSoon = 0) {
    // The first 19 characters are the date and time to the second. Whatever follows is cut and
    // replaced by Z, as the parser refuses fractions of a second.
    const auto iso = [](DateTime t) { return t.ToIso8601().substr(0, 19) + "Z"; };
    return fmt::format(R"({{"featureName":"{}","startDate":"{}","endDate":"{}","configId":"c","comingSoonHours":{}}})",
                       feature, iso(start), iso(end), comingSoon);
}

// The service is declared last and so destroyed first, while the loop it was given a pointer to
// still exists.
class CalendarServiceTest : public ::testing::Test {
protected:
    const DateTime t0 = Utc(2025, 3, 10, 12);
    timetest::SteppedTime time{t0};
    std::shared_ptr<ScheduleConfig> config = std::make_shared<ScheduleConfig>();
    std::shared_ptr<RecordingFeature> f = std::make_shared<RecordingFeature>("F");
    std::shared_ptr<RecordingFeature> g = std::make_shared<RecordingFeature>("G");
    std::unique_ptr<CalendarService> service;

    // An empty list stands for f and g. Initialize comes before the change to Loaded, so the
    // service is already listening when it happens.
    void Start(std::vector<std::shared_ptr<ICalendarFeature>> features = {}) {
        if (features.empty()) features = {f, g};
        service = std::make_unique<CalendarService>(config, std::move(features), &time.loop);
        service->Initialize();
        config->state.SetValue(ELoadingState::Loaded);
        time.Frames(2);
    }
    // The app away for `span`, then a few frames for the timer to notice.
    void Away(std::chrono::nanoseconds span) {
        time.Suspend(span);
        time.Frames(8);
    }
    void Schedule(const std::vector<std::string>& runs) {
        std::string json = "[";
        for (size_t i = 0; i < runs.size(); ++i) json += (i ? "," : "") + runs[i];
        config->schedule = json + "]";
    }
};

// Unlike an empty schedule, an unreadable one does not even hand out "none". The searched log text
// is the common beginning of the empty, null and invalid messages, so it fits all three values.
TEST_F(CalendarServiceTest, AnUnreadableScheduleActivatesNothingAndPlansNoTimer) {
    for (const auto* value : {"", "null", "{}"}) {
        config->schedule = value;
        const int before = testsupport::LogLinesWith("[EventCalendar] Calendar JSON is");
        // From the second pass on the config is already Loaded when the service is initialized, so
        // this also covers a service that comes late, and the count of one report shows that it
        // still loads once.
        Start();
        EXPECT_TRUE(f->handed.empty()) << value;
        EXPECT_TRUE(g->handed.empty()) << value;
        EXPECT_FALSE(service->timer().isRunningRx().Value()) << value;
        EXPECT_EQ(testsupport::LogLinesWith("[EventCalendar] Calendar JSON is"), before + 1) << value;
        EXPECT_EQ(service->loadedSource(), "event_calendar_schedule");
        EXPECT_EQ(service->loadedJson(), value);
        Away(48h);
        EXPECT_TRUE(f->handed.empty()) << value;
        service.reset();
    }
}

TEST_F(CalendarServiceTest, NothingHappensBeforeRemoteConfigurationHasLoadedAndTheLoadRunsOnce) {
    Schedule({});
    service = std::make_unique<CalendarService>(config, std::vector<std::shared_ptr<ICalendarFeature>>{f}, &time.loop);
    service->Initialize();
    time.Frames(4);
    EXPECT_TRUE(f->handed.empty());
    EXPECT_EQ(config->reads, 0);
    // No frame runs between this change and the checks, so the read and the first hand-out take
    // place within SetValue itself. Going back to Loading and then to Loaded again must not repeat
    // them.
    config->state.SetValue(ELoadingState::Loaded);
    config->state.SetValue(ELoadingState::Loading);
    config->state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"});
    EXPECT_EQ(config->reads, 1);
}

TEST_F(CalendarServiceTest, AnEmptyScheduleHandsEachFeatureNoneAndCyclesTheDayLongTimer) {
    Schedule({});
    Start();
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"});
    EXPECT_EQ(g->handed, std::vector<std::string>{"none"});
    EXPECT_TRUE(service->timer().isRunningRx().Value());
    EXPECT_EQ(service->timer().endTime() - service->timer().startTime(), 24h);
    // The timer ends and is planned anew, but with nothing to activate the features are not called
    // again.
    Away(24h);
    EXPECT_TRUE(service->timer().isRunningRx().Value()) << "planned again for a day";
    EXPECT_EQ(f->handed.size(), 1u);
}

// The timer aims at the coming-soon start, 12:00 + 5h - 2h = 15:00, hence the 3 hours. The id
// still carries the start date, 17:00.
TEST_F(CalendarServiceTest, ARunAheadIsHandedOutWhenItsComingSoonStartArrives) {
    // Coming soon in 3 h (start in 5 h with 2 coming-soon hours).
    Schedule({RunJson("F", t0 + 5h, t0 + 48h, 2)});
    Start();
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"}) << "not current at load";
    EXPECT_EQ(service->timer().endTime() - service->timer().startTime(), 3h);
    Away(3h);
    ASSERT_EQ(f->handed.size(), 2u);
    EXPECT_EQ(f->handed[1], "F_2025-03-10-17-00");
    EXPECT_EQ(g->handed, std::vector<std::string>{"none"}) << "other features are not handed it";
    Away(24h);
    EXPECT_EQ(f->handed.size(), 2u) << "each run is handed out once";
}

TEST_F(CalendarServiceTest, RunsTenMinutesApartAreHandedOutOneTimerStepEach) {
    Schedule({RunJson("F", t0 + 1h, t0 + 48h), RunJson("G", t0 + 1h + 10min, t0 + 48h)});
    Start();
    time.Suspend(1h);
    time.Frames(8);
    EXPECT_EQ(f->handed.back(), "F_2025-03-10-13-00");
    EXPECT_EQ(g->handed, std::vector<std::string>{"none"}) << "the timer was planned to the first only";
    // At most, since the frames after the wake-up have already used a little of the ten minutes.
    EXPECT_LE(service->timer().endTime() - ServerTime::UtcNow(), 10min);
    Away(10min);
    EXPECT_EQ(g->handed.back(), "G_2025-03-10-13-10");
    EXPECT_EQ(f->handed.size(), 2u);
}

// Both activations fall within the 3 hours away. At 15:00 F (13:00 to 14:00) is over and is
// skipped, while G, live since 14:00, is handed out.
TEST_F(CalendarServiceTest, ARunThatBeganAndEndedWhileTheAppWasAwayIsPassedOver) {
    Schedule({RunJson("F", t0 + 1h, t0 + 2h), RunJson("G", t0 + 2h, t0 + 48h)});
    Start();
    Away(3h);
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"});
    EXPECT_EQ(g->handed.back(), "G_2025-03-10-14-00") << "the live one in the same step still arrives";
}

// The run starts at 14:00 with 4 coming-soon hours, so it has been current since 10:00, and at
// load F gets it straight away with no "none" before it.
TEST_F(CalendarServiceTest, ARunInItsComingSoonPhaseAtLoadIsCurrent) {
    Schedule({RunJson("F", t0 + 2h, t0 + 48h, 4)});
    Start();
    EXPECT_EQ(f->handed, std::vector<std::string>{"F_2025-03-10-14-00"});
}

// F comes first in the list, so G's "none" and the running timer both show that work continued
// after the exception was caught and logged.
TEST_F(CalendarServiceTest, AFailingFeatureIsReportedAndTheOthersAndTheTimerGoOn) {
    Schedule({RunJson("F", t0 - 1h, t0 + 1h)});
    f->throws = true;
    const int before = testsupport::LogLinesWith("feature failed");
    Start();
    EXPECT_EQ(f->handed.size(), 1u);
    EXPECT_EQ(g->handed, std::vector<std::string>{"none"});
    EXPECT_GT(testsupport::LogLinesWith("feature failed"), before);
    EXPECT_TRUE(service->timer().isRunningRx().Value());
}

// Nobody has one live run and one ahead, yet its name is warned about once. The first feature in
// the list keeps a shared name, and the later one is never called.
TEST_F(CalendarServiceTest, ASharedNameKeepsTheFirstFeatureAndUnknownNamesAreWarnedOnce) {
    auto twin = std::make_shared<OtherFeature>("F");
    Schedule({RunJson("Nobody", t0 - 1h, t0 + 1h), RunJson("Nobody", t0 + 2h, t0 + 3h)});
    const int shared = testsupport::LogLinesWith("[EventCalendar] OtherFeature and RecordingFeature share featureName 'F'");
    const int unknown = testsupport::LogLinesWith("[EventCalendar] No feature in this build for featureName 'Nobody'");
    Start({f, twin});
    EXPECT_EQ(testsupport::LogLinesWith("[EventCalendar] OtherFeature and RecordingFeature share featureName 'F'"),
              shared + 1);
    EXPECT_EQ(testsupport::LogLinesWith("[EventCalendar] No feature in this build for featureName 'Nobody'"),
              unknown + 1);
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"});
    EXPECT_TRUE(twin->handed.empty());
    Away(2h);
    EXPECT_EQ(f->handed.size(), 1u) << "runs of names without a feature are ignored";
}

// F's start at 13:00 passes during the 2 hours away, so a timer still running would have added a
// second entry.
TEST_F(CalendarServiceTest, DisposeStopsTheTimer) {
    Schedule({RunJson("F", t0 + 1h, t0 + 48h)});
    Start();
    service->Dispose();
    Away(2h);
    EXPECT_EQ(f->handed, std::vector<std::string>{"none"});
}

} // namespace
