/*
 * Starts the app's local platform on a temporary data folder and checks what it offers, what it
 * keeps between starts and how it copes when its folder or settings are broken. Tests get a
 * LocalPlatform from the fixture, which shares one frame loop and one manual clock, and step
 * frames so that delayed answers can arrive. A restart is played by destroying one platform and
 * making another on the same folder. Where a test needs a folder of its own, it goes through
 * MakeIn instead of Make.
 */
#include "app/AppOptions.h"
#include "app/LocalPlatform.h"

#include "platform/ads/LocalAdMediation.h"
#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/debug_console/OptionRegistry.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/AppRelaunch.h"
#include "platform/device/LocalReachability.h"
#include "platform/device/LocalRemotePushes.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/store/LocalStore.h"
#include "platform/rx/Disposable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using app::LocalPlatform;
using namespace std::chrono_literals;

// The folder, clock and loop belong to the fixture and so outlive each platform, which tests hold
// as a local or a temporary; that is what lets a second platform pick up the state of the first.
class LocalPlatformTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalPlatform> Make(LocalPlatform::Mode mode = LocalPlatform::Mode::Headless) {
        return MakeIn(data.path(), mode);
    }
    std::unique_ptr<LocalPlatform> MakeIn(const std::filesystem::path& dataDir, LocalPlatform::Mode mode = LocalPlatform::Mode::Headless) {
        return std::make_unique<LocalPlatform>(loop, clock, clock,
                                               LocalPlatform::Setup{dataDir, testsupport::SourceDir() / "assets", mode, {"fennwick", "--headless"}});
    }
    // Counts 60 frames to a second and adds one, so a delay of exactly that length has passed: 1.0
    // gives 61 frames, 6.0 gives 361. The cast drops any fraction of a frame.
    void RunSeconds(double seconds) { loop.Step(static_cast<int>(seconds * 60.0) + 1); }
    static platform::device::PushListener OnToken(std::string& out) {
        platform::device::PushListener listener;
        listener.onRegistered = [&out](const std::string& token) { out = token; };
        return listener;
    }
    // The unnamed stream is closed at the end of the statement, so the text is written out before
    // a platform looks at the folder.
    void WriteData(const std::string& name, const std::string& text) { std::ofstream(data / name) << text; }

    testsupport::TempDir data;
    platform::ManualClock clock{platform::UtcTime{} + 24h * 20000};
    platform::FrameLoop loop;
};

TEST_F(LocalPlatformTest, EveryServiceIsMadeFromTheShippedSettings) {
    auto platform = Make();
    // The streamed front() is evaluated just on failure, when the list has an element; on success
    // the list is empty and must not be read.
    EXPECT_TRUE(platform->problems().empty()) << platform->problems().front();
    const auto s = platform->services();
    // Each pointer is reduced to a bool beside its name, so one loop can report every missing
    // service instead of stopping at the first.
    const std::vector<std::pair<const char*, bool>> members = {
        {"preferences", s.preferences != nullptr}, {"content", s.content != nullptr},
        {"remoteConfig", s.remoteConfig != nullptr}, {"crashReporter", s.crashReporter != nullptr},
        {"gameAnalytics", s.gameAnalytics != nullptr}, {"telemetry", s.telemetry != nullptr},
        {"cloudBackend", s.cloudBackend != nullptr}, {"store", s.store != nullptr},
        {"ads", s.ads != nullptr}, {"reachability", s.reachability != nullptr},
        {"localNotifications", s.localNotifications != nullptr}, {"remotePushes", s.remotePushes != nullptr},
        {"mail", s.mail != nullptr}, {"urls", s.urls != nullptr},
        {"relaunch", s.relaunch != nullptr}, {"clipboard", s.clipboard != nullptr}};
    for (const auto& [name, set] : members) EXPECT_TRUE(set) << name;
    EXPECT_EQ(platform->preferences().File(), data / "prefs.sqlite");
    EXPECT_TRUE(s.relaunch->canRelaunch());
}

TEST_F(LocalPlatformTest, BothAnalyticsSdksDeliverToOneJsonLinesFileInTheDataFolder) {
    auto platform = Make();
    const auto s = platform->services();
    ASSERT_TRUE(s.gameAnalytics->Initialize({"6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f", "0.1.0", "player-1"}));
    s.gameAnalytics->TrackCustomEvent("level_started", {});
    s.telemetry->LogEvent("tutorial_begin", {});
    RunSeconds(6.0);

    const auto& recorder = platform->analyticsRecorder();
    ASSERT_TRUE(recorder.file().has_value());
    EXPECT_EQ(recorder.file()->parent_path(), data.path());
    EXPECT_FALSE(recorder.Of("game_analytics", platform::analytics_sdk::RecordKind::Event).empty());
    EXPECT_FALSE(recorder.Of("telemetry", platform::analytics_sdk::RecordKind::Event).empty());
    // Read while the platform is still running, so the count also demands that the lines have
    // already reached the file, one for each record.
    std::ifstream file(*recorder.file());
    size_t lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    EXPECT_EQ(lines, recorder.records().size());
}

TEST_F(LocalPlatformTest, WhatTheStandInsKeepSurvivesTheNextStart) {
    // Declared outside the block, because the callbacks write to them by reference and the second
    // half compares them after the first platform is gone.
    std::string firstToken;
    int notificationId = 0;
    std::string pendingTx;
    {
        auto platform = Make();
        auto& prefs = platform->preferences();
        prefs.SetString("player.name", "Wren");
        ASSERT_TRUE(prefs.Commit());
        // Set after the commit and with no quit requested, so it has to be lost; the test below
        // shows the case where a quit saves such a value.
        prefs.SetInt("uncommitted", 7);

        auto& notifications = platform->notifications();
        notifications.RegisterChannel({"daily", "Daily", "", platform::device::Importance::Default});
        platform::device::LocalNotification n;
        n.channelId = "daily";
        n.title = "Your orchard misses you";
        // Ten hours ahead, while the clock moves three before the restart, so the notification is
        // still seven hours from firing and has to be listed.
        n.fireTime = clock.UtcNow() + 10h;
        notificationId = notifications.Schedule(n);
        ASSERT_NE(notificationId, 0);

        platform->pushes().SetListener(OnToken(firstToken));
        platform->pushes().Start();

        auto& store = platform->store();
        auto pending = store.onPurchasePending().Subscribe([&](const platform::store::Order& o) { pendingTx = o.transactionId; });
        // Connecting, fetching and buying each get time to answer before the next call. Nothing
        // confirms the order afterwards, which is what leaves it pending for the next start.
        store.Connect();
        RunSeconds(1.0);
        store.FetchProducts({{store.settings().products.front().id}}, 1);
        RunSeconds(1.0);
        store.Purchase(store.settings().products.front().id);
        RunSeconds(store.settings().purchaseSeconds + 0.5);
        ASSERT_FALSE(firstToken.empty());
        ASSERT_FALSE(pendingTx.empty());
    }
    // Another boot time: a token that is not kept would come out different.
    clock.Advance(3h);
    auto platform = Make();
    EXPECT_EQ(platform->preferences().GetString("player.name"), "Wren");
    EXPECT_FALSE(platform->preferences().HasKey("uncommitted"));
    ASSERT_EQ(platform->notifications().scheduled().size(), 1u);
    EXPECT_EQ(platform->notifications().scheduled().front().id, notificationId);

    std::string secondToken;
    platform->pushes().SetListener(OnToken(secondToken));
    platform->pushes().Start();
    RunSeconds(1.0);
    EXPECT_EQ(secondToken, firstToken);

    const auto orders = platform->store().pendingOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.front().transactionId, pendingTx);
}

TEST_F(LocalPlatformTest, PreferencesSetButNotCommittedAreKeptWhenTheAppQuits) {
    {
        auto platform = Make();
        platform->preferences().SetInt("SaveVersion", 1);
        // Requested while the platform is alive and with no Commit before it; the block's end then
        // destroys the platform, and the value has to be stored by that time.
        loop.RequestQuit();
    }
    EXPECT_EQ(Make()->preferences().GetInt("SaveVersion", 0), 1);
}

// Headless runs answer by themselves; a window asks the player in the console.
TEST_F(LocalPlatformTest, PurchasesAndConsentAnswerThemselvesOnlyWhenHeadless) {
    for (const auto mode : {LocalPlatform::Mode::Headless, LocalPlatform::Mode::Windowed}) {
        const bool headless = mode == LocalPlatform::Mode::Headless;
        SCOPED_TRACE(headless ? "headless" : "windowed");
        // A folder for each mode, or the order left pending by the headless pass would still be
        // there in the windowed one.
        testsupport::TempDir dir;
        auto platform = MakeIn(dir.path(), mode);
        platform::debug_console::OptionRegistry registry;
        platform->ShowInConsole(registry);

        auto& store = platform->store();
        const std::string product = store.settings().products.front().id;
        int pending = 0;
        auto sub = store.onPurchasePending().Subscribe([&](const platform::store::Order&) { ++pending; });
        store.Connect();
        RunSeconds(1.0);
        store.FetchProducts({{product}}, 1);
        RunSeconds(1.0);
        store.Purchase(product);
        RunSeconds(store.settings().purchaseSeconds + 0.5);
        EXPECT_EQ(pending, headless ? 1 : 0);
        EXPECT_EQ(store.prompts().size(), headless ? 0u : 1u);
        if (!headless) {
            // The option's label carries the product and the transaction id, and Press is given
            // that full text, so the id is taken from the open prompt.
            const std::string approve = "Approve " + product + " (" + store.prompts().front().transactionId + ")";
            ASSERT_TRUE(registry.Press("Store", approve));
            RunSeconds(store.settings().confirmSeconds + 0.5);
            EXPECT_EQ(pending, 1);
        }

        auto& ads = platform->ads();
        std::optional<platform::ads::ConsentStatus> consent;
        ads.ShowConsentIfRequired([&](platform::ads::ConsentStatus status) { consent = status; });
        RunSeconds(ads.settings().consentSeconds + 0.5);
        // A windowed run leaves the optional empty because the callback has not come yet; the form
        // stays open for the player.
        EXPECT_EQ(consent.has_value(), headless);
        EXPECT_EQ(ads.consentFormOpen(), !headless);
    }
}

TEST_F(LocalPlatformTest, ConsoleListsEveryFaultSwitchWiredToTheLiveStandIns) {
    platform::debug_console::OptionRegistry registry;
    {
        auto platform = Make();
        platform->ShowInConsole(registry);
        for (const char* label : {"Store", "Ads", "Network", "Notifications", "Push", "Mail", "Links", "Relaunch"}) {
            const auto* option = registry.Find("Faults", label);
            ASSERT_NE(option, nullptr) << label;
            EXPECT_EQ(option->kind, platform::debug_console::OptionKind::Choice) << label;
        }
        EXPECT_NE(registry.Find("Store", "Ask before each purchase"), nullptr);

        const auto reachability = platform->services().reachability;
        ASSERT_TRUE(reachability->IsOnline());
        // Flipped through the console and read back through the service, which proves that both
        // reach the same state.
        ASSERT_TRUE(registry.SetChoice("Faults", "Network", "Offline"));
        EXPECT_FALSE(reachability->IsOnline());
    }
    // The options go with the platform, so the console never reaches a freed stand-in.
    EXPECT_TRUE(registry.options().empty());
}

TEST_F(LocalPlatformTest, BrokenCloudOverrideInTheDataFolderIsReportedAndTheDefaultsStand) {
    // The first text is no JSON at all; the other two parse but hold a value that is not accepted.
    const std::vector<std::string> overrides = {"{ not json", R"({"backend": "ftp"})", R"({"endpoint": "http://example.com"})"};
    for (const auto& text : overrides) {
        SCOPED_TRACE(text);
        testsupport::TempDir dir;
        std::ofstream(dir / "cloud_backend.json") << text;
        auto platform = MakeIn(dir.path());
        ASSERT_FALSE(platform->problems().empty());
        EXPECT_NE(platform->problems().front().find("cloud_backend.json"), std::string::npos) << platform->problems().front();
        EXPECT_NE(platform->services().cloudBackend, nullptr);
        EXPECT_NE(platform->services().store, nullptr);
    }
}

TEST_F(LocalPlatformTest, UnusableDataFolderStillGivesAWorkingInMemoryPreferencesStore) {
    // A file where the folder should be: nothing can be created inside it.
    WriteData("occupied", "not a folder");
    auto platform = MakeIn(data / "occupied");
    EXPECT_FALSE(platform->problems().empty());
    auto& prefs = platform->preferences();
    // An empty path is how the store shows it has no file; Commit still succeeds, and the value
    // can be read back.
    EXPECT_TRUE(prefs.File().empty());
    prefs.SetString("k", "v");
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.GetString("k"), "v");
    EXPECT_NE(platform->services().preferences, nullptr);
}

// The relaunch repeats the command line exactly, flags included.
TEST(LocalPlatformArguments, TheWholeCommandLineIsKeptForARelaunch) {
    std::vector<std::string> given = {"/opt/fennwick/fennwick", "--headless", "--frames", "5", "--data-dir", "/tmp/x"};
    std::vector<char*> argv;
    // These pointers lead into the strings of given, which must therefore not be resized or
    // changed until parsing is done.
    for (auto& a : given) argv.push_back(a.data());
    app::AppOptions options;
    ASSERT_FALSE(app::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options).has_value());
    EXPECT_EQ(options.arguments, given);
}

} // namespace
