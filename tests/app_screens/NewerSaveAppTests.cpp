/*
 * Plays one game and saves it, then starts a second game over a copy of its folder, with the
 * stored save version either left alone or raised, and checks whether the player is shown the
 * newer-save notice. The version is changed between starting the platform and starting the boot,
 * so the boot finds it already in place. In the raised case the notice is read, captured and
 * dismissed, and a save asked for after that must leave the stored version as it was.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "core/save/SaveService.h"
#include "game/states/NewerSaveNotice.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
using Core::States::NewerSaveNotice;

struct Start {
    const char* name;
    int64_t saveVersion; // 0: as this game writes it
    bool toldToUpdate;
};

// A played game, then a start over the same folder whose "SaveVersion" is as
// the test says; a newer one must be told to the player, not only to the log.
class NewerSaveInTheApp : public ::testing::TestWithParam<Start> {};

TEST_P(NewerSaveInTheApp, ASaveFromANewerGameIsToldOnScreenAtTheStart) {
    const Start start = GetParam();
    // Declared outside the block because the first app is destroyed at the block's end, while its
    // data is still needed for the second.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp first({540, 960});
        ASSERT_TRUE(first.BootToGameplay());
        first.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        first.EndRun();
        std::filesystem::copy(first.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    appscreens::InProcessApp run({540, 960});
    // The copy goes in before StartPlatform, so the platform opens the played data. Without
    // overwrite_existing the copy would fail on a file the new folder already holds.
    std::filesystem::copy(kept.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    app::LocalPlatform& platform = run.StartPlatform();
    if (start.saveVersion > 0) {
        // Preferences exist only once the platform has started, and the boot has to find the new
        // version, so the write belongs between the two calls. A saveVersion of 0 skips it and
        // keeps what the first run wrote.
        platform.preferences().SetInt(Core::SaveService::kVersionKey, start.saveVersion);
        ASSERT_TRUE(platform.preferences().Commit());
    }
    const int64_t versionBefore = platform.preferences().GetInt(Core::SaveService::kVersionKey, 0);
    run.StartBoot();
    // The window service may not be there this early; a null here is retried in the loop.
    auto windows = run.boot ? run.boot->container().TryResolve<Core::IWindowService>() : nullptr;
    Core::ConfirmationWindow* notice = nullptr;
    // Until it shows, or for three seconds of gameplay without it.
    int framesInGameplay = 0;
    // The 180 counts only frames in gameplay, so a slow boot does not use up the wait; the 3600
    // bounds the boot and the wait together.
    for (int frame = 0; frame < 60 * 60 && !notice && framesInGameplay < 180; ++frame) {
        run.StepFrames(1);
        if (run.InGameplay()) ++framesInGameplay;
        if (!windows) windows = run.boot->container().TryResolve<Core::IWindowService>();
        auto* shown = windows ? appscreens::OpenWindow<Core::ConfirmationWindow>(*windows, "ConfirmationWindow") : nullptr;
        // Other confirmations could use the same window, so only the header's text identifies this
        // one.
        if (shown && shown->header() && shown->header()->text() == NewerSaveNotice::Header()) notice = shown;
    }
    ASSERT_TRUE(run.InGameplay());
    if (!start.toldToUpdate) {
        EXPECT_EQ(notice, nullptr) << "a save of this game's own version shows no notice";
        run.EndRun();
        return;
    }
    ASSERT_NE(notice, nullptr) << "the read-only session is told on screen";
    EXPECT_EQ(notice->text()->text(), NewerSaveNotice::Description());
    for (const char* words : {"newer version", "nothing you do in this session will be saved", "Update the game"})
        EXPECT_NE(notice->text()->text().find(words), std::string::npos) << words;
    run.StepFrames(60);

    platform::render::SoftwareDevice device{540, 960};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("newer_save_notice_540x960.png")));

    // The player reads it and goes on; the session still writes nothing.
    const auto* ok = notice->ButtonOf(Core::EConfirmationActionStyle::Positive);
    ASSERT_TRUE(ok && ok->button);
    EXPECT_EQ(ok->label->text(), NewerSaveNotice::Button());
    run.Tap(appscreens::CentreOf(ok->button->node()));
    run.StepFrames(60);
    EXPECT_EQ(appscreens::OpenWindow<Core::ConfirmationWindow>(*windows, "ConfirmationWindow"), nullptr);
    // A save is asked for explicitly; otherwise an unchanged version would only show that nothing
    // had tried to write.
    run.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
    EXPECT_EQ(platform.preferences().GetInt(Core::SaveService::kVersionKey, 0), versionBefore)
        << "the newer save is left as it was";
    run.EndRun();
}

// The name becomes the test's suffix. NewerVersion writes 99 and expects the notice; SameVersion
// writes nothing and expects gameplay without it.
INSTANTIATE_TEST_SUITE_P(Starts, NewerSaveInTheApp,
                         ::testing::Values(Start{"NewerVersion", 99, true}, Start{"SameVersion", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
