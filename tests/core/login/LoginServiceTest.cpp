/*
 * Drives the login service through whole runs of the game on a stepped clock and checks the days
 * and time span it reports for each login. Launch builds the services, loads the save and starts
 * the login service; Background and the clock then produce further logins, which collect in a list
 * of reports. Quit saves and tears the run down, while the preferences store outlives it, so a
 * second Launch in one test behaves as a restart.
 */
#include "../time/TimerTestFixture.h"

#include "core/login/LoginService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/Resolver.h"
#include "core/save/SaveService.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeService.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Orchardy::Scripts::Core;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

// Every report, in order, as a subscriber sees it.
struct Report {
    int days;
    TimeSpan span;
    bool operator==(const Report&) const = default;
};

class LoginServiceTest : public ::testing::Test {
protected:
    LoginServiceTest() {
        LoginService::RegisterPersistence(registry);
        TimeService::RegisterPersistence(registry);
        store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
    }

    // One run of the game: services bound, the save loaded, then the login hook.
    void Launch(DateTime at) {
        // Ends a previous run first, so its save is in the store before the new services load from
        // it.
        Quit();
        time = std::make_unique<timetest::SteppedTime>(at);
        timeService = std::make_shared<TimeService>(&time->loop);
        login = std::make_shared<LoginService>(timeService, &time->loop);
        std::vector<std::shared_ptr<IPersistent>> objects{timeService, login};
        save = std::make_unique<SaveService>(Resolver("BootstrapInstaller", [objects] { return objects; }), store,
                                             time->loop, registry);
        // The save must load before the login service initializes, because the first report is
        // measured from the restored last login.
        save->Initialize();
        reports.clear();
        // Subscribed before the first report: days first, so record on the last of the three.
        login->timeSinceLastLoginRx().AsObservable().Skip(1).Subscribe([this](TimeSpan span) {
            // The day count is read here rather than subscribed to, since it is already updated
            // when the span arrives. Skip(1) above drops the value replayed on subscribing,
            // leaving one entry per login.
            reports.push_back({login->daysSinceLastLoginRx().Value(), span});
        }).AddTo(subs);
        login->Initialize();
    }
    void Quit() {
        // No save service means no run is active, as on the first Launch, so calling Quit again
        // does nothing.
        if (!save) return;
        // Saving comes before any disposal, while the services still hold the state to be written.
        save->SaveAll(ESaveLoadReason::AppQuit);
        subs.Clear();
        login->Dispose();
        save->Dispose();
        save.reset();
        login.reset();
        timeService.reset();
        // Released last, because both services were given a pointer to the loop it owns.
        time.reset();
    }
    void Background(std::chrono::nanoseconds away) {
        time->loop.SetPaused(true);
        // The clock advances between pause and resume, so the time away is already over when the
        // resume reports a login.
        time->Suspend(away);
        time->loop.SetPaused(false);
    }
    ~LoginServiceTest() override { Quit(); }

    PersistentRegistry registry;
    std::shared_ptr<platform::prefs::SqlitePreferences> store;
    std::unique_ptr<timetest::SteppedTime> time;
    std::shared_ptr<TimeService> timeService;
    std::shared_ptr<LoginService> login;
    std::unique_ptr<SaveService> save;
    rx::CompositeDisposable subs;
    std::vector<Report> reports;
};

TEST_F(LoginServiceTest, FirstRunReportsOneDay) {
    Launch(Utc(2024, 3, 5, 10, 0, 0));
    // With no earlier login stored, the first run counts as one day and 24 hours.
    EXPECT_EQ(reports, (std::vector<Report>{{1, 24h}}));
    EXPECT_EQ(login->loginTimeRx().Value(), Utc(2024, 3, 5, 10, 0, 0));
}

TEST_F(LoginServiceTest, ReturnFromBackgroundOnTheSameDayRepeatsZero) {
    Launch(Utc(2024, 3, 5, 10, 0, 0));
    Background(5min);
    Background(5min);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[1], (Report{0, 5min}));
    EXPECT_EQ(reports[2], (Report{0, 5min}));
}

TEST_F(LoginServiceTest, CountsCalendarDaysNotFullDays) {
    Launch(Utc(2024, 3, 5, 23, 59, 0));
    Background(2min);
    // 23:59 plus two minutes is 00:01 on the next date, so two minutes away already count as one
    // day.
    EXPECT_EQ(reports.back(), (Report{1, 2min}));
    Background(47h + 59min); // from 00:01 to 00:00 two dates on, short of 48 hours
    EXPECT_EQ(reports.back(), (Report{2, 47h + 59min}));
}

TEST_F(LoginServiceTest, ClockMovedBackReportsADayAndNoTime) {
    Launch(Utc(2024, 3, 5, 10, 0, 0));
    time->clocks.SetDevice(Utc(2024, 3, 3, 10, 0, 0));
    Background(0s);
    // A last login that lies in the future gives neither a negative span nor negative days.
    EXPECT_EQ(reports.back(), (Report{1, TimeSpan::zero()}));
}

TEST_F(LoginServiceTest, MidnightWhilePlayingIsALogin) {
    Launch(Utc(2024, 3, 5, 23, 59, 50));
    time->Seconds(12);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].days, 1);
    // Midnight comes 10 seconds after the launch. The bound leaves one second more for the login
    // to be noticed.
    EXPECT_LE(reports[1].span, 11s);
}

TEST_F(LoginServiceTest, LastLoginSurvivesARestart) {
    Launch(Utc(2024, 3, 5, 10, 0, 0));
    Launch(Utc(2024, 3, 8, 9, 0, 0));
    // From 10:00 on the 5th to 09:00 on the 8th is three dates but one hour short of 72.
    EXPECT_EQ(reports, (std::vector<Report>{{3, 71h}}));
    ASSERT_TRUE(store->HasKey("LoginService/_lastLogin"));
}

TEST_F(LoginServiceTest, LateSubscriberGetsTheLastReport) {
    Launch(Utc(2024, 3, 5, 10, 0, 0));
    Background(90s);
    // Starts at a value no report gives, so the 0 below proves that the subscriber was called.
    int days = -1;
    TimeSpan span{};
    auto a = login->daysSinceLastLoginRx().Subscribe([&](int v) { days = v; });
    auto b = login->timeSinceLastLoginRx().Subscribe([&](TimeSpan v) { span = v; });
    EXPECT_EQ(days, 0);
    EXPECT_EQ(span, 90s);
}

} // namespace
