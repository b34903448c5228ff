/*
 * Boots the game in process, puts two of the tower's buttons on the live tower screen from their
 * templates, and taps them as a player would. The taps go through the app's input, and the results
 * are read from the window and scene services the buttons work with. The order matters: the early
 * tap on the merge button comes first, the chores window is closed again, and the scene change
 * comes last because it leaves the tower.
 */
#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "progress/days/ChoresWindowData.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"
#include "ui/windows/IWindowService.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Tower = Orchardy::Scripts::Tower;
using appscreens::CentreOf;

// The tower display's buttons made from the game's templates, with the
// game's services, over the tower screen.
struct ButtonsRun : appscreens::InProcessApp {
    ButtonsRun() : InProcessApp({540, 960}) {}

    // Needs a finished boot, since the container belongs to it.
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    // Looks for TowerScreen among the active scene's roots and then below each of them, and makes
    // the template its child. A missing screen, template or component gives null, which the test
    // asserts on.
    template <class T>
    T* Place(const char* key) {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        platform::scene::Node* screen = nullptr;
        for (platform::scene::Node* root : scene->GetRootNodes())
            if ((screen = root->name() == "TowerScreen" ? root : root->FindChildRecursive("TowerScreen"))) break;
        if (!screen) return nullptr;
        platform::scene::Node* made = Get<platform::scene::TemplateRegistry>()->Instantiate(key, *screen);
        return made ? made->GetComponent<T>() : nullptr;
    }
    Core::Scenes::SceneName currentScene() { return Get<Core::Scenes::ISceneService>()->currentScene().Value().sceneName; }
};

TEST(TowerButtonsInTheApp, TheDayButtonOpensTheChoresAndTheMergeScreenButtonLoadsTheMergeScreenOnceAfterASecond) {
    ButtonsRun run;
    ASSERT_TRUE(run.BootToGameplay());
    auto* day = run.Place<Tower::DayProgressButton>("tower/ui/DayProgressButton");
    auto* merge = run.Place<Tower::MergeScreenButton>("tower/ui/MergeScreenButton");
    ASSERT_TRUE(day && merge) << "the game's templates, with their services";
    day->Setup();
    merge->Setup();
    run.StepFrames(2);
    // The wait at the end stops as soon as the merge screen is current, so starting there would
    // let it pass without a tap.
    const Core::Scenes::SceneName before = run.currentScene();
    ASSERT_NE(before, Core::Scenes::SceneName::MergeScreenScene);
    run.Tap(CentreOf(merge->node()));
    run.StepFrames(30);
    EXPECT_EQ(run.currentScene(), before) << "a tap within the first second does nothing";

    const auto choresOpen = [&run] {
        return run.Get<Core::IWindowService>()->openWindowsRx().Contains(
            Core::WindowKey<Orchardy::Scripts::Progress::ChoresWindowData>());
    };
    run.Tap(CentreOf(day->node()));
    for (int frame = 0; frame < 120 && !choresOpen(); ++frame) run.StepFrames(1);
    EXPECT_TRUE(choresOpen()) << "the day's chores";
    // An open window could take the next tap, so it is closed and given 60 frames to go.
    run.Get<Core::IWindowService>()->CloseAll("test");
    run.StepFrames(60);

    // Checked before the tap, so a button still disabled fails here and not as a 600-frame
    // timeout.
    ASSERT_TRUE(merge->button()->interactable());
    run.Tap(CentreOf(merge->node()));
    for (int frame = 0; frame < 600 && run.currentScene() != Core::Scenes::SceneName::MergeScreenScene; ++frame)
        run.StepFrames(1);
    EXPECT_EQ(run.currentScene(), Core::Scenes::SceneName::MergeScreenScene);
}

} // namespace
