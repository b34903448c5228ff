/*
 * Runs the local notification service through its whole life against a hand-driven clock and frame
 * loop, with its state kept in a JSON file in a temporary directory. Each test opens a service,
 * schedules or cancels through it, then moves time with clock.Advance and lets the service notice
 * with loop.Step. Opening again on the same file stands for a new run of the app, which is how the
 * tests check what is kept: permission, channels, scheduled entries, ids and the tapped
 * notification. Focus on the loop decides between background and foreground display.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/LocalNotifications.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::device;
using namespace std::chrono_literals;

namespace {

struct NotificationsFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 20000))};
    platform::FrameLoop loop;
    std::unique_ptr<LocalNotifications> service;

    std::filesystem::path file() const { return dir / "notifications.json"; }
    LocalNotifications& Open() {
        // The old instance must be gone before the next one reads the file; plain assignment would
        // build the new service while the old one still lived. References returned by earlier
        // calls dangle from here on, so tests carry ids over as plain ints.
        service.reset();
        service = std::make_unique<LocalNotifications>(loop, clock, file(), 0.5);
        return *service;
    }
    // The fire time counts from the clock at the moment of this call. An id of 0 lets the service
    // choose one, while passing an id already in use replaces that entry.
    LocalNotification Make(const std::string& data, std::chrono::minutes in, int id = 0) {
        LocalNotification n;
        n.id = id;
        n.channelId = "high_priority_channel";
        n.title = "title " + data;
        n.text = "text";
        n.intentData = data;
        n.fireTime = clock.UtcNow() + in;
        n.largeIcon = "icon_big";
        return n;
    }
    // A run that registered the channel and has permission.
    LocalNotifications& Ready() {
        auto& s = Open();
        s.RegisterChannel({"high_priority_channel", "Fennwick notifications", "Main notification", Importance::High});
        s.RequestPermission();
        // The permission answer is still pending after 20 steps and has arrived by 40, so this
        // leaves the service in the Allowed state.
        loop.Step(40);
        return s;
    }
};

} // namespace

TEST_F(NotificationsFixture, PermissionIsAnsweredLaterAndKeptBetweenRuns) {
    auto& s = Open();
    EXPECT_EQ(s.permission(), PermissionStatus::NotDetermined);
    s.RequestPermission();
    EXPECT_EQ(s.permission(), PermissionStatus::RequestPending);
    loop.Step(20);
    EXPECT_EQ(s.permission(), PermissionStatus::RequestPending);
    loop.Step(20);
    EXPECT_EQ(s.permission(), PermissionStatus::Allowed);
    // Opening again checks that the answer came from the file, since this instance never asked.
    EXPECT_EQ(Open().permission(), PermissionStatus::Allowed);
}

TEST_F(NotificationsFixture, PermissionDeniedFaultAnswersDeniedAndHidesDeliveries) {
    auto& s = Open();
    s.SetFault(NotificationFault::PermissionDenied);
    s.RegisterChannel({"high_priority_channel", "Fennwick notifications", "", Importance::High});
    s.RequestPermission();
    loop.Step(40);
    EXPECT_EQ(s.permission(), PermissionStatus::Denied);
    // Scheduling still works; the system decides what shows.
    EXPECT_GT(s.Schedule(Make("PotionIsReady", 1min)), 0);
    clock.Advance(2min);
    loop.Step(1);
    ASSERT_EQ(s.delivered().size(), 1u);
    EXPECT_FALSE(s.delivered()[0].shown);
    EXPECT_TRUE(s.displayed().empty());
}

TEST_F(NotificationsFixture, ScheduledNotificationsSurviveARestartAndFireOnTheWallClock) {
    auto& first = Ready();
    const int a = first.Schedule(Make("EnergyIsFull", 30min));
    const int b = first.Schedule(Make("PotionIsReady", 90min));
    EXPECT_NE(a, b);
    // Both ids were copied out above because this call destroys the service that first refers to.
    auto& s = Open();
    ASSERT_EQ(s.scheduled().size(), 2u);
    ASSERT_EQ(s.channels().size(), 1u);
    EXPECT_EQ(s.channels()[0].importance, Importance::High);
    EXPECT_EQ(s.scheduled()[0].intentData, "EnergyIsFull");
    EXPECT_EQ(s.scheduled()[0].fireTime, clock.UtcNow() + 30min);
    loop.SetFocus(false);  // in the background, as after a pause
    // 31 minutes passes the 30-minute entry but not the 90-minute one, so one is delivered and one
    // stays scheduled.
    clock.Advance(31min);
    loop.Step(1);
    ASSERT_EQ(s.delivered().size(), 1u);
    EXPECT_EQ(s.delivered()[0].notification.id, a);
    EXPECT_TRUE(s.delivered()[0].shown);
    EXPECT_EQ(s.scheduled().size(), 1u);
    // A new id never repeats one handed out in an earlier run.
    EXPECT_GT(s.Schedule(Make("x", 5min)), b);
}

TEST_F(NotificationsFixture, NotificationsDueWhileClosedAreDeliveredAtTheNextStart) {
    Ready().Schedule(Make("RetentionDayOneV2", 60min));
    service.reset();
    // Three hours pass with no service alive, so the 60-minute entry is overdue when the file is
    // next opened. The checks follow without a loop step, which means the delivery has to happen
    // while the service is being constructed. It counts as shown although focus was never taken
    // away.
    clock.Advance(3h);
    auto& s = Open();
    ASSERT_EQ(s.delivered().size(), 1u);
    EXPECT_TRUE(s.delivered()[0].shown);
    EXPECT_TRUE(s.scheduled().empty());
    EXPECT_EQ(s.displayed().size(), 1u);
}

TEST_F(NotificationsFixture, ForegroundHidesNotificationsThatDoNotAskToShowThere) {
    auto& s = Ready();
    s.Schedule(Make("quiet", 1min));
    LocalNotification loud = Make("loud", 1min);
    loud.showInForeground = true;
    s.Schedule(loud);
    // The clock lands exactly on the fire time, so this also pins that an entry is due when now
    // equals fireTime, not just after it.
    clock.Advance(1min);
    loop.Step(1);
    ASSERT_EQ(s.delivered().size(), 2u);
    EXPECT_EQ(s.displayed().size(), 1u);
    EXPECT_EQ(s.displayed()[0].intentData, "loud");
}

TEST_F(NotificationsFixture, CancelByIdCancelAllAndReplaceById) {
    auto& s = Ready();
    const int a = s.Schedule(Make("a", 10min));
    s.Schedule(Make("b", 10min));
    // Replacing keeps both the id and the position: a2 stays at index 0 although it now fires at
    // 20 minutes and b at 10, so the list is not sorted by fire time.
    EXPECT_EQ(s.Schedule(Make("a2", 20min, a)), a);
    ASSERT_EQ(s.scheduled().size(), 2u);
    EXPECT_EQ(s.scheduled()[0].intentData, "a2");
    s.Cancel(a);
    ASSERT_EQ(s.scheduled().size(), 1u);
    EXPECT_EQ(s.scheduled()[0].intentData, "b");
    s.CancelAll();
    // Checked on a reopened service, so the cancellation must have reached the file as well as
    // memory.
    EXPECT_TRUE(Open().scheduled().empty());
}

TEST_F(NotificationsFixture, CancelAllAlsoClearsTheTray) {
    auto& s = Ready();
    loop.SetFocus(false);
    s.Schedule(Make("a", 1min));
    clock.Advance(1min);
    loop.Step(1);
    ASSERT_EQ(s.displayed().size(), 1u);
    s.CancelAll();
    EXPECT_TRUE(s.displayed().empty());
    EXPECT_EQ(s.delivered().size(), 1u);  // still recorded
    // A tap needs an entry still in the tray; being in the delivered record is not enough.
    EXPECT_FALSE(s.Tap(s.delivered()[0].notification.id));
}

TEST_F(NotificationsFixture, UnknownChannelIsRefused) {
    auto& s = Ready();
    LocalNotification n = Make("a", 1min);
    n.channelId = "nope";
    // 0 is the refusal value, which is why successful ids are checked to be greater than 0.
    EXPECT_EQ(s.Schedule(n), 0);
    EXPECT_TRUE(s.scheduled().empty());
}

TEST_F(NotificationsFixture, OpeningANotificationStartsTheNextRunFromItOnce) {
    auto& s = Ready();
    loop.SetFocus(false);
    const int id = s.Schedule(Make("RetentionDayOneV2", 1min));
    clock.Advance(2min);
    loop.Step(1);
    EXPECT_FALSE(s.LaunchNotification());
    ASSERT_TRUE(s.Tap(id));
    // The first tap takes the notification out of the tray, so a second one finds nothing to open.
    EXPECT_FALSE(s.Tap(id));
    auto& next = Open();
    ASSERT_TRUE(next.LaunchNotification());
    EXPECT_EQ(next.LaunchNotification()->intentData, "RetentionDayOneV2");
    EXPECT_EQ(next.LaunchNotification()->title, "title RetentionDayOneV2");
    // The run before this one consumed the stored launch notification, so a further restart looks
    // like an ordinary start.
    EXPECT_FALSE(Open().LaunchNotification());
}

TEST_F(NotificationsFixture, DamagedFileStartsEmpty) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(file()) << "{ not json";
    auto& s = Open();
    EXPECT_TRUE(s.scheduled().empty());
    EXPECT_EQ(s.permission(), PermissionStatus::NotDetermined);
    // This text is valid JSON with the wrong types, a number for the list and a number for a
    // channel id, so it gets past the parser and exercises the checks on individual values.
    std::ofstream(file(), std::ios::trunc) << R"({"scheduled": 5, "channels": [{"id": 3}]})";
    EXPECT_TRUE(Open().channels().empty());
}
