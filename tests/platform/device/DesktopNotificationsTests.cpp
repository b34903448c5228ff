// Notifications reaching the desktop: through the notification service on a
// private session bus (a real dbus-daemon and a test listener) while the game
// runs, and as service-manager timers for the ones due after it quit.
#include "FakeLauncher.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/DesktopNotifier.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/NotificationTimers.h"

#include "support/FakeNotificationBus.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

using namespace platform::device;
using namespace std::chrono_literals;

namespace {

// Holds what a notification service needs and lets a test open it more than once on the same file,
// as successive runs of the game would. The service is declared last, so it is destroyed before
// the loop, clock and launcher it works with.
struct DesktopFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 20000))};
    platform::FrameLoop loop;
    FakeLauncher launcher;
    std::unique_ptr<LocalNotifications> service;

    std::filesystem::path file() const { return dir / "notifications.json"; }
    LocalNotifications& Open(IDesktopNotifier* notifier, INotificationTimers* timers) {
        // The earlier service must be gone before a new one reads the file, or two of them would
        // share the same records.
        service.reset();
        service = std::make_unique<LocalNotifications>(loop, clock, file(), 0.5);
        service->UseDesktop(notifier, timers);
        return *service;
    }
    // Brings a service to the point where it can deliver: the channel that Make uses is
    // registered, permission is requested, and the loop runs for forty frames so that the request
    // can be settled before anything is scheduled.
    LocalNotifications& Ready(IDesktopNotifier* notifier, INotificationTimers* timers) {
        auto& s = Open(notifier, timers);
        s.RegisterChannel({"high_priority_channel", "Fennwick notifications", "Main notification", Importance::High});
        s.RequestPermission();
        loop.Step(40);
        return s;
    }
    // The fire time counts from the manual clock at the moment of the call, so a later
    // clock.Advance decides when it is due. Foreground display is switched on because these tests
    // deliver while the game is running.
    LocalNotification Make(int id, const std::string& title, std::chrono::minutes in) {
        LocalNotification n;
        n.id = id;
        n.channelId = "high_priority_channel";
        n.title = title;
        n.text = "Your energy is full";
        n.intentData = "EnergyFull";
        n.fireTime = clock.UtcNow() + in;
        n.showInForeground = true;
        return n;
    }
};

} // namespace

TEST_F(DesktopFixture, ADueNotificationWhileRunningShowsThroughTheDesktopService) {
    testsupport::FakeNotificationBus bus;
    ASSERT_TRUE(bus.ready()) << "dbus-daemon started and the listener owns the service's name";
    DbusDesktopNotifier notifier("Fennwick", "/games/fennwick/icon.png", bus.address());
    auto& s = Ready(&notifier, nullptr);
    s.Schedule(Make(7, "Energy is back ⚡", 30min));
    loop.Step(5);
    // Five frames have passed but the manual clock has not moved, so a notification thirty minutes
    // ahead is not due yet.
    EXPECT_TRUE(bus.WaitForCalls(1, 300).empty()) << "nothing before its time";

    clock.Advance(31min);
    // Moving the clock delivers nothing by itself; the service notices the due time during a
    // frame.
    loop.Step(1);
    const auto calls = bus.WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].appName, "Fennwick");
    EXPECT_EQ(calls[0].title, "Energy is back ⚡");
    EXPECT_EQ(calls[0].body, "Your energy is full");
    EXPECT_EQ(calls[0].icon, "/games/fennwick/icon.png");
    EXPECT_EQ(calls[0].expireMs, DbusDesktopNotifier::kExpireMs);
    EXPECT_EQ(s.displayed().size(), 1u) << "the record file keeps it too";
}

TEST_F(DesktopFixture, WithoutASessionBusTheNotificationStaysInTheFile) {
    // The address names a socket inside the temporary folder that nobody created, so connecting
    // fails whatever session bus the machine has.
    DbusDesktopNotifier notifier("Fennwick", {}, "unix:path=" + (dir / "no-bus").string());
    auto& s = Ready(&notifier, nullptr);
    s.Schedule(Make(3, "Brew ready", 5min));
    clock.Advance(6min);
    loop.Step(1);
    EXPECT_EQ(s.displayed().size(), 1u);
    EXPECT_FALSE(notifier.Show(Make(4, "again", 0min))) << "the missing bus is reported, not thrown";
}

// At quit each notification still to come becomes one timer named after the
// folder and its id, whose command names only the id; the next start stops
// exactly the timers the file lists as ours.
TEST_F(DesktopFixture, NotificationsDueAfterQuitAreHandedToTimersAndStoppedByNameAtTheNextStart) {
    launcher.available.insert({"systemd-run", "systemctl"});
    // The dollar sign is deliberate: systemd expands variables in a command line, so the path must
    // reach it with the sign doubled.
    const std::filesystem::path program = "/opt/fenn$wick/bin/fennwick";
    SystemdNotificationTimers timers(launcher, program, dir.path());
    auto& s = Ready(nullptr, &timers);
    // Shell characters and non-ASCII text in the title show two things: none of it may reach the
    // command line, and it must come back from the file unchanged.
    const std::string title = "Come back; rm -rf ~ $(reboot) «Grüße»";
    s.Schedule(Make(12, title, 120min));
    // Due after one minute, with the clock moved on by two, so this one is delivered in the next
    // frame and must not get a timer at hand-over.
    s.Schedule(Make(13, "passed", 1min));
    clock.Advance(2min);
    loop.Step(1);
    s.HandOverScheduled();

    ASSERT_EQ(launcher.launched.size(), 1u) << "only the notification still to come";
    const std::vector<std::string>& argv = launcher.launched[0];
    const std::string unit = SystemdNotificationTimers::UnitName(dir.path(), 12);
    EXPECT_EQ(unit.rfind("fennwick-notification-", 0), 0u);
    EXPECT_EQ(unit.substr(unit.size() - 3), "-12");
    ASSERT_GE(argv.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + 2), (std::vector<std::string>{"systemd-run", "--user"}));
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--unit=" + unit), argv.end());
    // The calendar time has to carry its zone, since without the suffix systemd would read it as
    // local time.
    EXPECT_NE(std::find_if(argv.begin(), argv.end(), [](const std::string& a) { return a.rfind("--on-calendar=", 0) == 0 && a.ends_with(" UTC"); }),
              argv.end());
    const std::vector<std::string> command{"/opt/fenn$$wick/bin/fennwick", "--deliver-notification", "12", "--data-dir",
                                           std::filesystem::absolute(dir.path()).string()};
    // The command is compared from the end of the arguments, so options placed before it can
    // change without disturbing the check.
    EXPECT_EQ(std::vector<std::string>(argv.end() - 5, argv.end()), command) << "the program and the id, a dollar kept literal";
    // The separator ends the options of systemd-run; without it, the flags meant for the game
    // could be taken as its own.
    EXPECT_EQ(*(argv.end() - 6), "--");
    for (const std::string& a : argv) EXPECT_EQ(a.find("Come back"), std::string::npos) << "no text reaches the command line";
    EXPECT_EQ(s.handedOverTimers(), std::vector<std::string>{unit});

    // Emptied so that the next count covers just what reopening the service starts.
    launcher.launched.clear();
    auto& next = Open(nullptr, &timers);
    ASSERT_EQ(launcher.launched.size(), 1u);
    // The file keeps the bare unit name, and the ".timer" suffix is added when stopping. Had the
    // timer been left running, it could fire alongside the game that now handles the notification
    // itself.
    EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", unit + ".timer"}));
    EXPECT_TRUE(next.handedOverTimers().empty());
    // ReadScheduled works on the file without a service object, which is what a separately started
    // delivery process needs. Number 12 must therefore survive both the hand-over and the next
    // start.
    ASSERT_EQ(LocalNotifications::ReadScheduled(file(), 12)->title, title) << "the timer's program finds it in the file";
    EXPECT_FALSE(LocalNotifications::ReadScheduled(file(), 13)) << "delivered already";
}

TEST_F(DesktopFixture, ATimerNameTheGameDidNotMakeIsNeverStopped) {
    launcher.available.insert({"systemd-run", "systemctl"});
    SystemdNotificationTimers timers(launcher, "fennwick", dir.path());
    // Of the three names, the first lacks the game's prefix and the second has the prefix but a
    // short hex part and trailing text. Only the third has the full form of prefix, eight hex
    // digits and id, so a check on the prefix alone would not pass this test.
    std::ofstream(file()) << R"({"version": 1, "permission": "Allowed", "timers": ["ssh-agent", "fennwick-notification-00ab-3; x",
        "fennwick-notification-0000abcd-3"]})";
    Open(nullptr, &timers);
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0].back(), "fennwick-notification-0000abcd-3.timer");
}
