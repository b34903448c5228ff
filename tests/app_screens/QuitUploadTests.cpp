/*
 * Boots the game in process, adds coins, quits, and reads the preferences store on disk to learn
 * whether the change was uploaded. Quit destroys the boot object before a test looks at the store,
 * so the values read are the ones that outlive the game. One test gives the quit its normal grace.
 * The other gives it none, then copies the data directory into a second app and steps frames until
 * the mark is cleared.
 */
#include "InProcessApp.h"

#include "app/QuitGrace.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

const platform::Vector2 kScreen{540, 960};

// The embedded cloud backend answers after its simulated latency, counted on
// the loop's frames: an upload started by the quit lands only while frames run.
struct QuitUpload : testing::Test {
    static void BootToGameplay(appscreens::InProcessApp& app) {
        app.StartPlatform();
        app.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        ASSERT_TRUE(app.InGameplay()) << "the boot reached gameplay within a minute";
    }

    // Quits `app` as the shell does, noting whether an upload was on its way
    // when the quit's save was done.
    static bool Quit(appscreens::InProcessApp& app, std::chrono::milliseconds grace, bool& inFlightAtQuit) {
        bool first = true;
        // The predicate may be asked many times while frames run, so only its first answer is kept
        // for the caller.
        const bool landed = app::FinishQuit(
            app.loop,
            [&] {
                const bool inFlight = app.boot->UploadInFlight();
                if (first) inFlightAtQuit = inFlight;
                first = false;
                return inFlight;
            },
            app.clock, [&] { app.StepFrames(1); }, grace);
        app.boot.reset();
        return landed;
    }

    // An unopened store or an absent key gives -1, which matches neither the 0 nor the 1 the tests
    // expect.
    static int StoredInt(const std::filesystem::path& data, const char* key) {
        auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
        return opened.store ? static_cast<int>(opened.store->GetInt(key, -1)) : -1;
    }
};

TEST_F(QuitUpload, TheQuitRunsFramesUntilItsUploadLands) {
    appscreens::InProcessApp app(kScreen);
    BootToGameplay(app);
    ASSERT_TRUE(app.boot->AddDebugCoins(777));
    bool inFlightAtQuit = false;
    EXPECT_TRUE(Quit(app, app::kQuitGrace, inFlightAtQuit));
    EXPECT_TRUE(inFlightAtQuit) << "the quit's save starts an upload that needs frames to land";
    EXPECT_EQ(StoredInt(app.dir / "data", "cloud_dirty"), 0) << "the upload was recorded";
    EXPECT_EQ(StoredInt(app.dir / "data", "cloud_rev"), 1);
}

TEST_F(QuitUpload, AQuitThatCannotWaitLeavesTheChangeMarkedAndTheNextStartSendsItFirst) {
    // Declared outside the block so that the copied data outlives the first app.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp app(kScreen);
        BootToGameplay(app);
        ASSERT_TRUE(app.boot->AddDebugCoins(777));
        bool inFlightAtQuit = false;
        EXPECT_FALSE(Quit(app, std::chrono::milliseconds(0), inFlightAtQuit));
        EXPECT_TRUE(inFlightAtQuit);
        EXPECT_EQ(StoredInt(app.dir / "data", "cloud_dirty"), 1) << "committed with the quit's save";
        EXPECT_EQ(StoredInt(app.dir / "data", "cloud_rev"), 0);
        std::filesystem::copy(app.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    appscreens::InProcessApp next(kScreen);
    // The copy comes before the boot, which then starts from the first app's data; without
    // overwrite_existing a file already there would be an error.
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    BootToGameplay(next);
    // At most 600 frames, ten seconds at 60 a second, with the store opened afresh before each
    // one.
    for (int frame = 0; frame < 600 && StoredInt(next.dir / "data", "cloud_dirty") != 0; ++frame) next.StepFrames(1);
    EXPECT_EQ(StoredInt(next.dir / "data", "cloud_dirty"), 0) << "the marked change was sent at the start";
    EXPECT_EQ(StoredInt(next.dir / "data", "cloud_rev"), 1);
    next.EndRun();
}

} // namespace
