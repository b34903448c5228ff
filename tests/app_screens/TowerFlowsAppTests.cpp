/*
 * Plays whole tower flows in the running game: chores are paid through their window, rooms are
 * cleaned, restyled and unlocked, and the results are read back from the tower's state.
 * TowerFlowRun is one start of the game over a data folder that outlives it, so a second run over
 * the same folder shows what was kept after a kill or a quit. Its helpers tap through the real
 * screen and step frames until a condition holds, since the flows unfold over many frames. The
 * tests share no state: each has its own folder and must boot to gameplay before using the
 * services.
 */
#include "InProcessApp.h"

#include "bot/Bot.h"
#include "bot/GameClock.h"

#include "core/scenes/ISceneService.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/ChoresWindowData.h"
#include "progress/days/ComingSoonWindowData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "story/service/IStoryService.h"
#include "story/steps/TowerRoomUnlockStepData.h"
#include "tower/camera/TowerCameraController.h"
#include "tower/model/ITowerService.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "platform/ui/Image.h"
#include "platform/render/Sprite.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/view/TowerView.h"
#include "ui/windows/IWindowService.h"

#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Camera.h"
#include "platform/view/Drawable.h"

#include "support/ScreenshotPixels.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Tower = Orchardy::Scripts::Tower;
namespace Progress = Orchardy::Scripts::Progress;
using appscreens::CentreOf;

// One start of the game over a data folder the test keeps; ending it without
// a quit is a kill, so nothing is saved on the way out.
struct TowerFlowRun : appscreens::InProcessApp {
    // The data folder and the clocks are set here, ahead of BootToGameplay, so the game starts on
    // the test's files and time.
    TowerFlowRun(const std::filesystem::path& data, platform::Vector2 screen) : InProcessApp(screen), screenSize(screen) {
        root = data;
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // Saving is switched off before EndRun, so the shutdown cannot write what a killed game would
    // have lost. A run that did not boot has no container to ask, hence the check. The clocks are
    // cleared last, while the base class's clock they point to still exists.
    ~TowerFlowRun() {
        if (boot)
            if (auto save = boot->container().TryResolve<Core::ISaveService>()) save->setSaveDisabled(true);
        EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    template <class T>
    T* Find() {
        return engine.scenes().FindFirstObjectOfType<T>(true);
    }
    // The condition is tested before each frame, so one that already holds costs no frames. It is
    // asked once more for the result, so it has to bear repeated calls. The default limit is 1800
    // frames; running out returns false and leaves the caller to decide whether that is a failure.
    bool RunUntil(const std::function<bool()>& done, int frames = 60 * 30) {
        for (int frame = 0; frame < frames && !done(); ++frame) StepFrames(1);
        return done();
    }
    // Looks the state up anew on each call, so a wait that calls it sees changes as they happen.
    // Both ids must exist, as at throws for an unknown one.
    const Tower::TowerClusterStateData& Cluster(const std::string& room, const std::string& id) {
        return (*Get<Tower::ITowerService>()->towerStateData().Value()->towerRooms->at(room).roomClusters).at(id);
    }
    bool RoomLocked(const std::string& room) { return Get<Tower::ITowerService>()->towerStateData().Value()->towerRooms->at(room).isLocked; }
    // A point of the tower's world (or of the canvas the tower camera places) on the screen.
    // The draw keys (sorting layer, then order) of a room piece's shown
    // renderers, lowest and highest: a piece drawn wholly under another has
    // its highest below the other's lowest. Equal keys leave it to the order
    // the renderers were enabled, which an Apply changes.
    std::pair<std::pair<int, int>, std::pair<int, int>> DrawKeys(const std::string& room, const std::string& piece) {
        Tower::TowerRoomView* view = Find<Tower::TowerView>()->towerRoomsDic().at(room);
        platform::scene::Node* node = view->node().Find("Inside/" + piece);
        // Start values that no drawable has replaced mean the piece is missing or shows nothing.
        // Pairs compare by layer first and order second: keys (0,3), (0,7) and (1,2) give a lowest
        // of (0,3) and a highest of (1,2).
        std::pair<int, int> low{INT32_MAX, INT32_MAX}, high{INT32_MIN, INT32_MIN};
        for (platform::view::Drawable* drawable : node ? node->GetComponentsInChildren<platform::view::Drawable>() : std::vector<platform::view::Drawable*>{}) {
            const std::pair<int, int> key{drawable->sortingLayer(), drawable->sortingOrder()};
            low = std::min(low, key);
            high = std::max(high, key);
        }
        return {low, high};
    }
    // Sets the highest key of the lower piece against the lowest of the upper one, so a single
    // overlapping renderer is enough to fail. The comparison is strict: a floor reaching (0,4)
    // passes under a hearth starting at (0,5), but not under one starting at (0,4).
    void ExpectDrawnUnder(const std::string& room, const std::string& under, const std::string& over, const std::string& when) {
        const auto below = DrawKeys(room, under);
        const auto above = DrawKeys(room, over);
        // Without these two checks a piece with no renderers would pass the comparison on its
        // start values. A failure here leaves this helper only; the test goes on, marked as
        // failed.
        ASSERT_NE(below.second.first, INT32_MIN) << when << ": " << under << " shows a renderer";
        ASSERT_NE(above.first.first, INT32_MAX) << when << ": " << over << " shows a renderer";
        EXPECT_LT(below.second, above.first) << when << ": the " << under << " draws under the " << over;
    }

    platform::Vector2 OnScreen(platform::Vector3 world) {
        auto* camera = Find<Tower::TowerView>()->_cameraController->node().GetComponent<platform::view::Camera>();
        return camera->camera().WorldToScreenPoint({world.x, world.y});
    }
    // Takes the middle of two opposite corners, so (1,2) and (5,8) give (3,5), whatever the node's
    // pivot. Nodes on the tower's canvas lie in the tower's world and go through its camera,
    // whereas nodes on the window canvas are tapped with CentreOf.
    platform::Vector2 OnScreen(const platform::scene::Node& towerCanvasNode) {
        platform::Vector3 c[4];
        towerCanvasNode.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return OnScreen(platform::Vector3{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    bool ChoresOpen() { return Get<Core::IWindowService>()->openWindowsRx().Contains(Core::WindowKey<Progress::ChoresWindowData>()); }
    // The day's button, then the chores window's complete button, as the player taps them.
    bool CompleteChore() {
        auto progress = Get<Progress::IPlayerProgressService>();
        // Remembered before the taps, because success is read as the index moving away from it.
        // That marks the chore as completed, not its room change or reward as finished; callers
        // wait for those themselves.
        const int index = progress->progressData().currentChoreIndex();
        // The last window's dim takes taps until it has gone.
        RunUntil([this] {
            platform::scene::Node* canvas = Get<Core::IWindowService>()->windowCanvas();
            platform::scene::Node* last = canvas ? canvas->FindChildRecursive("ChoresWindow") : nullptr;
            return Get<Core::IWindowService>()->openWindowsRx().Count() == 0 && (!last || !last->activeInHierarchy());
        });
        WaitForPromisedChapters();
        StepFrames(240);
        Tap(CentreOf(Find<Tower::DayProgressButton>()->node()));
        if (!RunUntil([this] { return ChoresOpen(); }, 600)) {
            // The fatal assertion macros need a function returning void, so the failure is
            // recorded by hand and false lets the caller's own assertion stop the test.
            ADD_FAILURE() << "the day's button opened no chores window";
            return false;
        }
        StepFrames(60);
        platform::scene::Node* canvas = Get<Core::IWindowService>()->windowCanvas();
        platform::scene::Node* window = canvas ? canvas->FindChildRecursive("ChoresWindow") : nullptr;
        platform::scene::Node* complete = window ? window->Find("Content/Panel/Complete") : nullptr;
        if (!complete) {
            ADD_FAILURE() << "the chores window has no complete button";
            return false;
        }
        Tap(CentreOf(*complete));
        // Compares for a change, not for index + 1, so the wait does not depend on how the list
        // moves on.
        return RunUntil([&] { return progress->progressData().currentChoreIndex() != index; });
    }
    // The frame as the player sees it, under the screenshots folder.
    void Shoot(const std::string& name) {
        // Device and presenter are made afresh for each picture at the run's own screen size. Only
        // the presenter reads the loop and the scene; no frames are stepped here. The assertion
        // inside is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        platform::render::SoftwareDevice device{static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        const std::string size = std::to_string(device.Width()) + "x" + std::to_string(device.Height());
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("tower_scene_" + name + "_" + size + ".png")));
    }
    platform::Vector2 screenSize;

    // A panel that exists but is hidden gives null as well, so the result serves both as the
    // question whether styles are on offer and as the panel to tap.
    Tower::ChooseTowerStyleView* OpenStylePanel() {
        auto* panel = Find<Tower::TowerView>()->_chooseTowerStyleView;
        return panel && panel->node().activeInHierarchy() ? panel : nullptr;
    }
};

struct Size {
    int width, height;
};
class TowerFlowsInTheApp : public ::testing::TestWithParam<Size> {
protected:
    platform::Vector2 screen() const { return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }
};

TEST_P(TowerFlowsInTheApp, ChoresPlayACleanupAndAStyleChoiceThatARestartReplaysAndAStoryUnlockWaitsForTheWallTap) {
    // Declared outside the three blocks, so the folder outlasts each run and the next one starts
    // from what the last left on disk.
    testsupport::TempDir data;
    {
        TowerFlowRun run(data.path(), screen());
        ASSERT_TRUE(run.BootToGameplay());
        ASSERT_FALSE(run.RoomLocked("Room_1")) << "the intro opened the first room";
        ASSERT_NO_FATAL_FAILURE(run.Shoot("idle"));
        // Coins to pay the chores with, so that a price does not hold the flow up.
        run.Get<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(2000, "test");
        run.StepFrames(5);

        ASSERT_TRUE(run.CompleteChore()) << "Sweep the hall";
        ASSERT_TRUE(run.RunUntil([&] { return run.Cluster("Room_1", "R1_clutter").isCleanedUp; }));
        // The cleanup may be done while its chapter still runs, so the next chore waits for the
        // chapter to end.
        ASSERT_TRUE(run.RunUntil([&] { return !run.Get<Orchardy::Scripts::Story::IStoryService>()->isChapterRunning(); }));
        auto& gems = run.Get<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
        // Read before the chore, so the later check is on the difference: 10 gems before must
        // become exactly 15.
        const int gemsBefore = gems.amountRx().Value();
        ASSERT_TRUE(run.CompleteChore()) << "Wipe the table";
        // Its gems have their moment: they fly out of the reward window to the counter, in sight.
        ASSERT_TRUE(run.RunUntil([&] {
            // The moment is recognised by two things at once: the reward window is active, and a
            // TempCurrency node exists somewhere under the same canvas. Checking the balance alone
            // would not show that the gems were ever in sight.
            platform::scene::Node* canvas = run.Get<Core::IWindowService>()->windowCanvas();
            platform::scene::Node* granted = canvas ? canvas->FindChildRecursive("GrantRewardWindow") : nullptr;
            return granted && granted->activeInHierarchy() && canvas->FindChildRecursive("TempCurrency");
        }, 600)) << "the paid chore's rewards fly from the reward window";
        run.StepFrames(45);
        ASSERT_NO_FATAL_FAILURE(run.Shoot("chore_reward_moment"));
        ASSERT_TRUE(run.RunUntil([&] { return gems.amountRx().Value() == gemsBefore + 5; })) << "and land on the counter";
        run.RunUntil([&] { return !run.ChoresOpen(); });
        ASSERT_TRUE(run.CompleteChore()) << "Mend the floor asks for a style of the floor";
        ASSERT_TRUE(run.RunUntil([&] { return run.OpenStylePanel() != nullptr; })) << "the floor's styles are offered";
        // Nothing is committed yet, so the next run has to offer the choice again and not find a
        // style already set.
        EXPECT_EQ(run.Cluster("Room_1", "R1_floor").currentStyle, 0);
        // Killed while the player chooses.
    }
    {
        // The first run ended with saving disabled, so whatever is found here was written while it
        // was still playing.
        TowerFlowRun run(data.path(), screen());
        ASSERT_TRUE(run.BootToGameplay());
        EXPECT_TRUE(run.Cluster("Room_1", "R1_clutter").isCleanedUp) << "the cleanup came back";
        Tower::ChooseTowerStyleView* panel = nullptr;
        // The assignment inside the condition leaves panel set to the open view when the wait
        // succeeds.
        ASSERT_TRUE(run.RunUntil([&] { return (panel = run.OpenStylePanel()) != nullptr; })) << "the interrupted step plays again";
        run.StepFrames(40);
        // Toggles count from 0 and styles from 1: toggle 1 shows floor_2, and picking it below
        // commits currentStyle 2.
        for (int i = 0; i < 3; ++i) {
            // Each button shows the floor it offers, not a number.
            platform::scene::Node* picture = panel->styleToggle(i)->node().Find("Picture");
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->activeSelf()) << "style " << i + 1;
            auto* image = picture->GetComponent<platform::ui::Image>();
            ASSERT_NE(image->sprite(), nullptr);
            EXPECT_EQ(image->sprite()->name, "floor_" + std::to_string(i + 1));
            EXPECT_FALSE(panel->styleToggle(i)->node().Find("Label")->activeSelf());
        }
        run.Tap(run.OnScreen(panel->styleToggle(1)->node()));
        run.StepFrames(30);
        ASSERT_NO_FATAL_FAILURE(run.Shoot("style_choice"));
        run.ExpectDrawnUnder("Room_1", "floor", "hearth", "the floor's style on trial");
        // The submit button is awaited after the pick, because tapping its place before it is
        // active would submit nothing.
        ASSERT_TRUE(run.RunUntil([&] { return panel->submitButton()->node().activeInHierarchy(); }, 120));
        run.Tap(run.OnScreen(panel->submitButton()->node()));
        ASSERT_TRUE(run.RunUntil([&] { return run.Cluster("Room_1", "R1_floor").currentStyle == 2; })) << "style 2 committed";
        run.StepFrames(60);
        ASSERT_NO_FATAL_FAILURE(run.Shoot("style_applied"));
        // Checked again after the commit, since applying a style can change the order in which
        // renderers were enabled.
        run.ExpectDrawnUnder("Room_1", "floor", "hearth", "the floor's style applied");

        // A story step unlocks the stair's room: it waits for a tap on the wall.
        auto unlock = std::make_shared<Orchardy::Scripts::Story::StepControllers::Data::TowerRoomUnlockStepData>();
        unlock->id = "test_unlock";
        unlock->roomId = "Room_2";
        // Started directly, without a chapter around it. The returned task stays open until the
        // room is unlocked, so it can be polled beside the room's state.
        auto step = run.Get<Orchardy::Scripts::Story::IStoryService>()->RunIndependentStep(unlock);
        run.StepFrames(240);
        // The 240 frames give the step ample time to start, so a room still locked shows that it
        // waits and is not merely slow.
        EXPECT_TRUE(run.RoomLocked("Room_2")) << "not before the tap";
        ASSERT_NO_FATAL_FAILURE(run.Shoot("unlock_waiting"));
        Tower::TowerRoomView* room = run.Find<Tower::TowerView>()->towerRoomsDic().at("Room_2");
        platform::scene::Node* wall = room->node().Find("Wall");
        ASSERT_TRUE(wall);
        run.Tap(run.OnScreen(wall->position()));
        // Both are required: the room's state has changed and the story step has noticed, so a
        // chapter could move on.
        EXPECT_TRUE(run.RunUntil([&] { return !run.RoomLocked("Room_2") && step.IsCompleted(); }));
        run.StepFrames(120);
        // The player quits this time: the quit saves.
        run.loop.RequestQuit();
    }
    {
        // Reads back what both earlier runs did: the cleanup from the first, the style and the
        // unlocked room from the second.
        TowerFlowRun run(data.path(), screen());
        ASSERT_TRUE(run.BootToGameplay());
        EXPECT_EQ(run.Cluster("Room_1", "R1_floor").currentStyle, 2) << "the style came back";
        EXPECT_FALSE(run.RoomLocked("Room_2"));
        EXPECT_TRUE(run.Cluster("Room_1", "R1_clutter").isCleanedUp);
        EXPECT_TRUE(run.Cluster("Room_1", "R1_floor").isInteractable) << "the floor may be restyled by holding it";
    }
}

// A player who leaves for the merge screen right after paying a chore, before
// its room change begins, finds the change waiting in the tower, and the next
// chores still pay: nothing of the flow is lost on the way.
TEST_P(TowerFlowsInTheApp, AChoresRoomChangeLeftForTheMergeScreenPlaysOnTheReturnAndLaterChoresStillPay) {
    namespace Scenes = Orchardy::Scripts::Core::Scenes;
    testsupport::TempDir data;
    TowerFlowRun run(data.path(), screen());
    ASSERT_TRUE(run.BootToGameplay());
    run.Get<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(2000, "test");
    run.StepFrames(5);
    auto scenes = run.Get<Scenes::ISceneService>();
    // The name alone is not enough. The state must also be ContainerInitialized, so the wait does
    // not end while the scene's services are still being set up.
    const auto sceneIs = [&](Scenes::SceneName name) {
        return scenes->currentScene().Value() == Scenes::SceneContext{name, Scenes::ESceneState::ContainerInitialized};
    };

    ASSERT_TRUE(run.CompleteChore()) << "Sweep the hall";
    // CompleteChore returns as soon as the chore index moves, and no frame is stepped before this
    // load, so the scene change starts ahead of the cleanup. The task is not awaited; stepping
    // frames carries it along.
    task::Forget(scenes->Load(Scenes::SceneName::MergeScreenScene, true, false));
    ASSERT_TRUE(run.RunUntil([&] { return sceneIs(Scenes::SceneName::MergeScreenScene); }));
    run.StepFrames(600);
    // 600 frames on the merge screen show that the change is held back, which gives the wait after
    // the return its meaning.
    EXPECT_FALSE(run.Cluster("Room_1", "R1_clutter").isCleanedUp) << "no tower to clean it on the merge screen";

    task::Forget(scenes->Load(Scenes::SceneName::TowerScene, true, false));
    ASSERT_TRUE(run.RunUntil([&] { return sceneIs(Scenes::SceneName::TowerScene); }));
    EXPECT_TRUE(run.RunUntil([&] { return run.Cluster("Room_1", "R1_clutter").isCleanedUp; })) << "the cleanup plays on the return";

    auto& gems = run.Get<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    // Read after the return, so gems gained on the way do not count towards the five.
    const int before = gems.amountRx().Value();
    ASSERT_TRUE(run.CompleteChore()) << "Wipe the table";
    EXPECT_TRUE(run.RunUntil([&] { return gems.amountRx().Value() == before + 5; })) << "its five gems are paid";
}

// A window opened while a room's styles are offered waits on the window canvas
// the tower has faded away: the bot, which taps only what a player reaches,
// picks and submits a style below it instead of tapping the unseen window for good.
TEST_P(TowerFlowsInTheApp, TheBotChoosesAStyleWhileAWindowWaitsOnTheFadedWindowCanvas) {
    testsupport::TempDir data;
    TowerFlowRun run(data.path(), screen());
    ASSERT_TRUE(run.BootToGameplay());
    run.Get<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(2000, "test");
    run.StepFrames(5);
    // Three chores lead to the style choice, as in the first test: the cleanup, the gem reward,
    // then the floor.
    ASSERT_TRUE(run.CompleteChore()) << "Sweep the hall";
    ASSERT_TRUE(run.RunUntil([&] { return run.Cluster("Room_1", "R1_clutter").isCleanedUp; }));
    ASSERT_TRUE(run.RunUntil([&] { return !run.Get<Orchardy::Scripts::Story::IStoryService>()->isChapterRunning(); }));
    ASSERT_TRUE(run.CompleteChore()) << "Wipe the table";
    run.RunUntil([&] { return !run.ChoresOpen(); });
    ASSERT_TRUE(run.CompleteChore()) << "Mend the floor";
    ASSERT_TRUE(run.RunUntil([&] { return run.OpenStylePanel() != nullptr; })) << "the floor's styles are offered";
    run.StepFrames(60);

    auto windows = run.Get<Core::IWindowService>();
    task::Forget(windows->OpenFor(Progress::ComingSoonWindowData{}, "test"));
    ASSERT_TRUE(run.RunUntil([&] { return windows->openWindowsRx().Contains(Core::WindowKey<Progress::ComingSoonWindowData>()); }, 120));
    run.StepFrames(60);
    // The case exists only while both are open. Had the window closed the panel, the bot's first
    // wait would succeed without a tap.
    ASSERT_NE(run.OpenStylePanel(), nullptr) << "the window opened under the style choice";

    bot::GameClock clock;
    // The bot's output goes to an unnamed temporary file, which disappears when it is closed at
    // the end.
    std::FILE* out = std::tmpfile();
    bot::Bot player({&run.boot->container(), &run.engine.scenes(), &run.backend, &clock, out, screen(), nullptr});
    // The bot acts before each frame, so the frame that follows handles its taps. Like RunUntil,
    // it gives up after 1800 frames and reports the condition's last value.
    const auto play = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 30 && !done(); ++frame) {
            player.BeforeFrame();
            run.StepFrames(1);
        }
        return done();
    };
    // The order of the two waits carries the point: the style is settled first, with the window
    // still waiting, and the window is dealt with afterwards.
    EXPECT_TRUE(play([&] { return run.OpenStylePanel() == nullptr; })) << "the bot chose a style and submitted it";
    EXPECT_TRUE(play([&] { return !windows->openWindowsRx().Contains(Core::WindowKey<Progress::ComingSoonWindowData>()); }))
        << "the window is played once its canvas is back";
    std::fclose(out);
}

// Runs the three tests at both sizes, six in all, because the taps and pictures depend on where
// the camera and canvases place things. The name function turns the size into a suffix such as
// 720x1280.
INSTANTIATE_TEST_SUITE_P(Phones, TowerFlowsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
