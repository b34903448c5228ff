/*
 * Covers the small device helpers: opening links, restarting the program, the clipboard and the
 * device description. Programs that would be started go to a FakeLauncher, and restarts are either
 * made to fail or merely recorded, so the test process keeps running.
 */
#include "FakeLauncher.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AppRelaunch.h"
#include "platform/device/Clipboard.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

using namespace platform::device;

TEST(UrlOpener, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {{"https://fennwick.example/privacy", true}, {"HTTP://fennwick.example", true},
                          {"mailto:help@fennwick.example", true},     {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},             {"https://", false},
                          {"https://a.example/ b", false},            {"--help", false},
                          {"", false}};
    for (const auto& c : cases) {
        // A fresh launcher for each case makes the launch count belong to that address alone.
        FakeLauncher launcher;
        XdgUrlOpener opener(launcher, true);
        EXPECT_EQ(opener.OpenUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(launcher.launched.size(), c.allowed ? 1u : 0u) << c.url;
        if (c.allowed) {
            // The address is passed on unchanged as a single argument. A refused "--help" shows
            // why the scheme is checked first, since xdg-open would read it as an option.
            EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
}

TEST(UrlOpener, HeadlessRecordsWithoutStartingAnything) {
    FakeLauncher launcher;
    XdgUrlOpener opener(launcher, false);
    EXPECT_TRUE(opener.OpenUrl("https://fennwick.example/store"));
    EXPECT_TRUE(launcher.launched.empty());
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://fennwick.example/store"});
}

TEST(UrlOpener, NoBrowserFaultAndFailedLaunchReportFalse) {
    FakeLauncher launcher;
    XdgUrlOpener opener(launcher, true);
    opener.SetFault(UrlFault::NoBrowser);
    EXPECT_FALSE(opener.OpenUrl("https://fennwick.example"));
    // An address refused by the fault is not recorded as opened either.
    EXPECT_TRUE(opener.opened().empty());
    opener.SetFault(UrlFault::None);
    launcher.failLaunch = true;
    EXPECT_FALSE(opener.OpenUrl("https://fennwick.example"));
}

TEST(AppRelaunch, SplitsTheKernelsCommandLine) {
    using V = std::vector<std::string>;
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first one. It counts 9 for "fennwick", 11 for "--headless", 1 for the empty argument and 2
    // for "x", each with its terminator, which makes 23. The empty argument is kept, and the last
    // terminator does not add another.
    EXPECT_EQ(ExecAppRelaunch::SplitCommandLine(std::string_view("fennwick\0--headless\0\0x\0", 23)), (V{"fennwick", "--headless", "", "x"}));
    EXPECT_EQ(ExecAppRelaunch::SplitCommandLine(""), V{});
    EXPECT_FALSE(ExecAppRelaunch::OwnCommandLine().empty());
}

TEST(AppRelaunch, FailedStartStillQuitsAfterTheQuitHandlersRan) {
    platform::FrameLoop loop;
    bool saved = false;
    auto onQuit = loop.OnQuit([&] { saved = true; });
    ExecAppRelaunch relaunch(loop, {"fennwick"});
    // A successful exec would replace the test process, so the fault makes the call return and
    // leaves the quit path to be checked.
    relaunch.SetFault(RelaunchFault::ExecFails);
    ASSERT_TRUE(relaunch.canRelaunch());
    relaunch.Relaunch();
    // No frame is stepped, so the quit handlers have to run within Relaunch itself, before the
    // attempt to start the program.
    EXPECT_TRUE(saved);
    EXPECT_TRUE(loop.quitRequested());
    // Without a command line there is nothing to start again.
    EXPECT_FALSE(ExecAppRelaunch(loop, {}).canRelaunch());
}

TEST(AppRelaunch, RecordingRelaunchCountsAndQuits) {
    platform::FrameLoop loop;
    RecordingAppRelaunch relaunch(loop);
    relaunch.Relaunch();
    EXPECT_EQ(relaunch.relaunchCount(), 1);
    EXPECT_TRUE(loop.quitRequested());
}

TEST(Clipboard, RoundTripsWithoutADisplay) {
    SystemClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    clipboard.SetText("PLAYER-7F3A");
    EXPECT_EQ(clipboard.GetText(), "PLAYER-7F3A");
}

TEST(DeviceInfo, LanguageFromLocale) {
    // The character set after the dot and the modifier after the at sign are dropped, and the
    // underscore becomes a hyphen. The neutral locales "C" and "POSIX" and an empty name fall back
    // to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"en_GB", "en-GB"}, {"fr", "fr"}, {"sr_RS@latin", "sr-RS"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"C.UTF-8", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
}

TEST(DeviceInfo, DescribesThisMachine) {
    const DeviceInfo info = ReadDeviceInfo();
    EXPECT_FALSE(info.model.empty());
    EXPECT_EQ(info.operatingSystem.rfind("Linux ", 0), 0u);
    EXPECT_GT(info.processorCount, 0);
    EXPECT_GT(info.systemMemoryMb, 0);
}
