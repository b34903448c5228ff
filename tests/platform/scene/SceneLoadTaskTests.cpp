/*
 * Wraps scene operations in tasks and checks how each outcome arrives: a result, a fault or a
 * cancellation. The manager does its work when the loop is stepped, so the tests ask for a load,
 * step one frame and then read the task. A token given to AsTask governs the task alone; the
 * operation behind it carries on.
 */
#include "SceneTestSupport.h"

#include "platform/scene/SceneLoadTask.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace scenetest;
using platform::scene::AsTask;
using platform::scene::LoadSceneMode;

struct SceneTasks : testing::Test {
    // Declared first because members are built in order, and the scheduler and the manager both
    // take the loop.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    SceneManager manager{loop};

    SceneTasks() {
        manager.Register("Main", [](Scene& scene) { scene.CreateNode("Root"); });
        manager.Register("Broken", [](Scene&) { throw std::runtime_error("installer failed"); });
    }
};

TEST_F(SceneTasks, LoadGivesTheSceneOnceItIsBuilt) {
    auto loading = AsTask(manager.LoadScene("Main"));
    EXPECT_FALSE(loading.IsCompleted());
    loop.Step(1);
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    ASSERT_NE(loading.Result(), nullptr);
    EXPECT_EQ(loading.Result()->name(), "Main");

    auto unloading = AsTask(manager.UnloadScene("Main"));
    loop.Step(1);
    // An unload has no scene to hand over, so null is its successful result.
    ASSERT_TRUE(unloading.IsCompletedSuccessfully());
    EXPECT_EQ(unloading.Result(), nullptr);
}

TEST_F(SceneTasks, FailedLoadsFaultWithTheSceneAndItsError) {
    // Broken fails in its installer and Unknown was not registered, yet both must give the same
    // form of message, such as "scene 'Broken' load failed".
    for (const char* name : {"Broken", "Unknown"}) {
        auto loading = AsTask(manager.LoadScene(name, LoadSceneMode::Additive));
        loop.Step(1);
        ASSERT_TRUE(loading.IsFaulted()) << name;
        try {
            loading.Result();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("scene '") + name + "' load failed"), std::string::npos)
                << e.what();
        }
    }
    // A null operation gives a faulted task at once, with no frame stepped.
    EXPECT_TRUE(AsTask(nullptr).IsFaulted());
}

TEST_F(SceneTasks, CancellingTheTokenEndsTheWaitButNotTheLoad) {
    task::CancellationTokenSource cts;
    auto operation = manager.LoadScene("Main");
    auto loading = AsTask(operation, cts.Token());
    // Cancelled before the load has run: the task ends without a step, and stays canceled when the
    // operation succeeds a frame later.
    cts.Cancel();
    EXPECT_TRUE(loading.IsCanceled());
    loop.Step(1);
    EXPECT_TRUE(operation->succeeded());
    EXPECT_TRUE(loading.IsCanceled());

    task::CancellationTokenSource already;
    already.Cancel();
    EXPECT_TRUE(AsTask(manager.LoadScene("Main"), already.Token()).IsCanceled());
}

} // namespace
