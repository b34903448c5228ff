#include "InProcessApp.h"

#include "cloud/save/CloudSaveMirror.h"
#include "core/save/ISaveService.h"
#include "core/states/IHardResetService.h"
#include "data/static_data/IStaticDataService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Orchardy::Scripts::Core;

// The hard reset and the cloud-save mirror are made with the services they
// use; the save service keeps a weak pointer to every persistent object, and
// those services used to stay with the pointer's bookkeeping after the
// object went, keeping the save service and most of the container alive.
TEST(Shutdown, EndingARunReleasesTheProjectContainersServices) {
    std::weak_ptr<Core::ISaveService> saves;
    std::weak_ptr<Orchardy::Scripts::Data::IStaticDataService> staticData;
    std::weak_ptr<Core::States::IHardResetService> hardReset;
    std::weak_ptr<Orchardy::Scripts::Cloud::CloudSaveMirror> mirror;
    {
        appscreens::InProcessApp app({540, 960});
        app.StartPlatform();
        app.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        ASSERT_TRUE(app.InGameplay());
        app.StepFrames(60);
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

} // namespace
