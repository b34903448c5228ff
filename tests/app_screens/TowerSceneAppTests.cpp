/*
 * Boots the real app in process and checks the tower scene the way a player reaches it: first by a
 * fresh boot, then by a trip to the merge screen and back. Each test owns its run and boots it
 * before looking anything up, since the queries go to the booted container and the engine's loaded
 * scenes. Moves between scenes are made by tapping a button's centre and stepping frames until the
 * scene service names the target.
 */
#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "orders/storage/TowerButton.h"
#include "tower/characters/CharacterChoreView.h"
#include "tower/clusters/ClusterStyleView.h"
#include "tower/screen/TowerScreen.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"
#include "tower/view/TowerView.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/hud/TopPanelView.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Tower = Orchardy::Scripts::Tower;
using appscreens::CentreOf;
using Core::Scenes::SceneName;

struct TowerRun : appscreens::InProcessApp {
    TowerRun() : InProcessApp({540, 960}) {}

    // Resolves the service anew on each call through boot's container, so it can be used only
    // after the app has booted.
    SceneName currentScene() { return boot->container().Resolve<Core::Scenes::ISceneService>()->currentScene().Value().sceneName; }
    template <class T>
    T* Find() {
        return engine.scenes().FindFirstObjectOfType<T>(true);
    }
    // Stops early on arrival or after the given number of frames, then steps 30 more in either
    // case so the new scene can settle. The scene is read again at the end, so one that was
    // reached and left within those 30 frames counts as a failure.
    bool StepUntil(SceneName scene, int frames = 600) {
        for (int frame = 0; frame < frames && currentScene() != scene; ++frame) StepFrames(1);
        StepFrames(30);
        return currentScene() == scene;
    }
    size_t StyleInstances() { return engine.scenes().FindObjectsOfType<Tower::ClusterStyleView>(true).size(); }
};

TEST(TowerSceneInTheApp, AFreshInstallBootsIntoTheTowerWithItsDisplayAroundTheSetUpTower) {
    TowerRun run;
    ASSERT_TRUE(run.BootToGameplay());
    EXPECT_EQ(run.currentScene(), SceneName::TowerScene);
    auto* screen = run.Find<Tower::TowerScreen>();
    auto* view = run.Find<Tower::TowerView>();
    ASSERT_TRUE(screen && view);
    EXPECT_EQ(view->towerRoomsDic().size(), 6u) << "the tower view was set up with every room";
    EXPECT_EQ(view->_towerScreen, screen);
    EXPECT_TRUE(view->_chooseTowerStyleView && view->_navigateBackMarker && view->_chooseTowerStyleProgressBar && view->_charactersView);
    EXPECT_NE(screen->characterChoreView(), nullptr) << "the chore bubble, handed to the characters view";
    ASSERT_TRUE(screen->leftBadges() && screen->rightBadges());
    EXPECT_EQ(screen->leftBadges()->holder(), Orchardy::Scripts::UI::EBadgeHolderType::TowerLeft);
    EXPECT_EQ(screen->rightBadges()->holder(), Orchardy::Scripts::UI::EBadgeHolderType::TowerRight);
    EXPECT_TRUE(run.Find<Orchardy::Scripts::UI::TopPanelView>());
    EXPECT_TRUE(run.Find<Tower::DayProgressButton>());
    for (Tower::TowerScreen::Group group : {Tower::TowerScreen::Group::Header, Tower::TowerScreen::Group::Footer,
                                             Tower::TowerScreen::Group::Left, Tower::TowerScreen::Group::Right}) {
        ASSERT_TRUE(screen->canvasGroup(group));
        EXPECT_EQ(screen->canvasGroup(group)->alpha, 1.0f) << "the display shows once the intro has played";
    }
}

TEST(TowerSceneInTheApp, TheMergeScreenButtonLeavesForTheMergeScreenAndTheWayBackLoadsNoStyleAgain) {
    TowerRun run;
    ASSERT_TRUE(run.BootToGameplay());
    // Counted before leaving, as the baseline for the return: a second load of the styles would
    // raise the number, a lost one would lower it.
    const size_t styles = run.StyleInstances();
    auto* merge = run.Find<Tower::MergeScreenButton>();
    ASSERT_TRUE(merge && merge->button()->interactable());
    run.Tap(CentreOf(merge->node()));
    ASSERT_TRUE(run.StepUntil(SceneName::MergeScreenScene));

    auto* back = run.Find<Orchardy::Scripts::Orders::TowerButton>();
    ASSERT_TRUE(back);
    // Together with the 30 settling frames of StepUntil, the merge screen gets 120 frames before
    // the tap.
    run.StepFrames(90);
    run.Tap(CentreOf(back->node()));
    ASSERT_TRUE(run.StepUntil(SceneName::TowerScene));
    EXPECT_TRUE(run.Find<Tower::TowerScreen>());
    EXPECT_EQ(run.StyleInstances(), styles) << "the styles shown come from the scene-persistent store";
}

} // namespace
