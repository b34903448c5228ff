#include "InProcessApp.h"

#include "cloud/save/CloudSaveMirror.h"
#include "core/save/ISaveService.h"
#include "core/states/IHardResetService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/crash/LocalCrashReporter.h"
#include "platform/json/AtomicFile.h"
#include "core/reporting/DebugExtension.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace Core = Orchardy::Scripts::Core;

struct Ending {
    const char* what;
    bool damagedChapters;
};

// Everything the container made must go with the run. The hard reset and the
// cloud-save mirror used to keep their services past their own end (the save
// service's weak pointer kept the bookkeeping holding them), and a boot that
// stopped kept its bootstrap state and the state service holding each other.
TEST(Shutdown, EndingARunReleasesTheProjectContainersServices) {
    for (const Ending run : {Ending{"a boot into gameplay", false}, Ending{"a boot stopped by a damaged chapter file", true}}) {
        SCOPED_TRACE(run.what);
        std::weak_ptr<Core::ISaveService> saves;
        std::weak_ptr<Orchardy::Scripts::Data::IStaticDataService> staticData;
        std::weak_ptr<Core::States::IHardResetService> hardReset;
        std::weak_ptr<Orchardy::Scripts::Cloud::CloudSaveMirror> mirror;
        testsupport::TempDir content;
        {
            appscreens::InProcessApp app({540, 960});
            if (run.damagedChapters) {
                std::filesystem::copy(app.assetsDir, content / "assets", std::filesystem::copy_options::recursive);
                ASSERT_TRUE(platform::json::AtomicFile::Write(content / "assets/config/StoryConfig.json", "{\"storyChaptersJsons\":"));
                app.assetsDir = content / "assets";
            }
            app.StartPlatform();
            app.StartBoot();
            for (int frame = 0; frame < 60 * 20 && !app.InGameplay(); ++frame) app.StepFrames(1);
            ASSERT_EQ(app.InGameplay(), !run.damagedChapters);
            auto& container = app.boot->container();
            saves = container.TryResolve<Core::ISaveService>();
            staticData = container.TryResolve<Orchardy::Scripts::Data::IStaticDataService>();
            hardReset = container.TryResolve<Core::States::IHardResetService>();
            mirror = container.TryResolve<Orchardy::Scripts::Cloud::CloudSaveMirror>();
            ASSERT_FALSE(saves.expired() || staticData.expired() || hardReset.expired() || mirror.expired())
                << "every one of them is bound in a full boot";
            app.EndRun();
        }
        EXPECT_TRUE(hardReset.expired());
        EXPECT_TRUE(mirror.expired());
        EXPECT_TRUE(saves.expired());
        EXPECT_TRUE(staticData.expired());
    }
}

// Windows still open at quit are taken down after the platform has gone, and
// their flows report on the way out (a grant window's did, into a crash
// reporter already freed): what is reported after a run ended goes nowhere.
TEST(Shutdown, AReportAfterTheRunEndedReachesNoFreedReporter) {
    testsupport::TempDir folder;
    const auto reports = [&] {
        return platform::crash::LocalCrashReporter::ReadFile(folder / "data" / platform::crash::LocalCrashReporter::kFileName).size();
    };
    {
        appscreens::InProcessApp app({540, 960});
        app.root = folder.path();
        ASSERT_TRUE(app.BootToGameplay());
        Core::DebugExtension::ReportErrorAsException("reported while the game runs");
        app.EndRun();
    }
    const size_t stored = reports();
    ASSERT_GE(stored, 1u) << "a report in the run is stored";
    Core::DebugExtension::ReportErrorAsException("reported after the game ended");
    Core::DebugExtension::ReportException(std::make_exception_ptr(std::runtime_error("thrown after the game ended")));
    EXPECT_EQ(reports(), stored);
}

} // namespace
