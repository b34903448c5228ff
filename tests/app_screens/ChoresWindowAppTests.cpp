/*
 * Boots the whole game in process and checks the chores window from the player's side: paying for
 * a chore, moving on to the next one, and the pictures on the reward slots. GameRun adds a boot
 * loop, container lookup, taps and bounded waits to InProcessApp; the tests act through it and
 * then read the services' state. Boot has to come first, because Get resolves from the container
 * that the boot holds. The first test chains two runs: one saves and has its directory copied
 * aside, the next boots from that copy, so progress passes between them through files on disk.
 */
#include "InProcessApp.h"
#include "support/TempDir.h"

#include "app/GameBoot.h"
#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "core/windows/WindowData.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/ChoresWindowData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"
#include "platform/scene/SceneManager.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "ui/reward_views/RewardView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Scenes = Orchardy::Scripts::Core::Scenes;

const platform::Vector2 kScreen{540, 960};

// Averages corners 0 and 2, taken as diagonal opposites, so the result does not depend on anchors
// or pivot: (100, 200) and (300, 260) give (200, 230). The node must have a RectTransform.
platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The game as a player runs it: booted to gameplay over the local stand-ins,
// its services reached through the project container, taps through the
// app's pointer bridge.
struct GameRun : appscreens::InProcessApp {
    GameRun() : InProcessApp(kScreen) {}

    // A failed ASSERT returns from this method alone, not from the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    void Boot() {
        StartPlatform();
        StartBoot();
        // 3600 frames are a minute at 60 a second; the loop ends early on the first frame in
        // gameplay.
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(60);
        WaitForPromisedChapters();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    // Press and release go into separate pointer frames so that they arrive as two events, and
    // three more frames let the game react.
    void Tap(platform::Vector2 at) {
        backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(3);
    }
    bool ChoresWindowOpen() {
        return Get<Core::IWindowService>()->openWindowsRx().Contains(Core::WindowKey<Progress::ChoresWindowData>());
    }
    // Returns null both when the window is not open after 90 frames and when there is no canvas,
    // so callers must check the result before using it.
    platform::scene::Node* OpenChoresWindow() {
        Get<Progress::IPlayerProgressService>()->ShowDayProgress();
        StepFrames(90);
        if (!ChoresWindowOpen()) return nullptr;
        platform::scene::Node* canvas = Get<Core::IWindowService>()->windowCanvas();
        return canvas ? canvas->FindChildRecursive("ChoresWindow") : nullptr;
    }
    // Gives up silently after 1800 frames, so the caller has to check the condition again
    // afterwards. The condition is tested before each step, so one that already holds costs no
    // frames.
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 30 && !done(); ++frame) StepFrames(1);
    }
};

TEST(ChoresInTheApp, ATapOnCompletePaysLoadsTheTowerCompletesAndARestartShowsTheNextChore) {
    // Declared outside the block so that the saved files outlive the first run.
    testsupport::TempDir kept;
    {
        GameRun run;
        ASSERT_NO_FATAL_FAILURE(run.Boot());
        auto scenes = run.Get<Scenes::ISceneService>();
        // The load finishes over stepped frames, hence the wait. Starting from MainScene is what
        // gives the later TowerScene check its meaning: the scene must have changed in between.
        auto loading = scenes->Load(Scenes::SceneName::MainScene, true, false);
        run.RunUntil([&] { return loading.IsCompleted(); });
        ASSERT_EQ(scenes->currentScene().Value().sceneName, Scenes::SceneName::MainScene);

        auto progress = run.Get<Progress::IPlayerProgressService>();
        ASSERT_EQ(progress->progressData().currentChoreIndex(), 0);
        const int price = progress->currentChorePrice();
        Rewards::ICurrencyStorage& coins = run.Get<Rewards::ICurrencyService>()->coinStorage();
        // The price plus 50 makes the chore affordable from an empty purse. The balance is read
        // after this grant, so with a price of 100 and no coins at the start it goes from 150 to
        // 50, and a second charge would show.
        coins.Add(price + 50, "test");
        run.StepFrames(2);
        ASSERT_TRUE(progress->isChoreFulfilledRx().Value());
        const int before = coins.amount();

        platform::scene::Node* window = run.OpenChoresWindow();
        ASSERT_NE(window, nullptr) << "ShowDayProgress opens the chores window";
        platform::scene::Node* complete = window->Find("Content/Panel/Complete");
        ASSERT_NE(complete, nullptr);
        run.Tap(CentreOf(*complete));
        // The wait is for the chore index, not for the scene, so the scene check below also shows
        // that the tower was current by the time the chore counted as done.
        run.RunUntil([&] { return progress->progressData().currentChoreIndex() == 1; });

        EXPECT_EQ(scenes->currentScene().Value().sceneName, Scenes::SceneName::TowerScene) << "the tower was loaded";
        EXPECT_EQ(progress->progressData().currentChoreIndex(), 1);
        EXPECT_EQ(coins.amount(), before - price) << "paid once";
        // A chore's id is its day's id, an underscore and its zero-based index, so the first chore
        // ends in "_0".
        EXPECT_TRUE(progress->IsChoreCompleted(progress->progressData().currentDayId() + "_0"));
        run.StepFrames(120);
        EXPECT_FALSE(run.ChoresWindowOpen());

        // Order matters: the save writes the progress, the run ends, and the copy is taken while
        // run, which holds the directory, still exists.
        run.Get<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    GameRun next;
    // The files must be in place before Boot, or the second run would start without the saved
    // progress. Overwriting is allowed because the new directory may already hold files of the
    // same names.
    std::filesystem::copy(kept.path(), next.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(next.Boot());
    auto restarted = next.Get<Progress::IPlayerProgressService>();
    EXPECT_EQ(restarted->progressData().currentChoreIndex(), 1);
    platform::scene::Node* again = next.OpenChoresWindow();
    ASSERT_NE(again, nullptr);
    const auto* title = again->Find("Content/Panel/Mission/Description")->GetComponent<platform::ui::Text>();
    const auto& days = next.Get<Orchardy::Scripts::Data::IStaticDataService>()->playerProgressConfigs().daysProgressData();
    const Progress::DayProgressData& day = days.at(restarted->progressData().currentDayId());
    // Guards the index below: a day with a single chore has no next title to compare with.
    ASSERT_GT(day.chores.size(), 1u);
    EXPECT_EQ(title->text(), day.chores[1].title) << "the window shows the next chore";
    next.EndRun();
}

// A reward without a picture is an empty slot to the player: every icon the
// reward views name from the field's configuration is in the game's sheets,
// and the first chore's slots show theirs.
TEST(ChoresInTheApp, EveryRewardSlotShowsAPictureAndEveryRewardIconIsInTheSheets) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(run.Boot());
    platform::scene::Node* window = run.OpenChoresWindow();
    ASSERT_NE(window, nullptr);
    run.StepFrames(30);
    // Counted so that the test cannot pass by finding no active reward view and checking nothing.
    int slots = 0;
    for (Orchardy::Scripts::Core::RewardView* view : run.engine.scenes().FindObjectsOfType<Orchardy::Scripts::Core::RewardView>()) {
        // Views that are inactive, or sit under an inactive parent, are not on screen and need no
        // picture.
        if (!view->node().activeInHierarchy()) continue;
        ++slots;
        const platform::ui::Image* image = view->rewardSprite();
        ASSERT_NE(image, nullptr) << view->node().path();
        EXPECT_TRUE(image->enabled() && image->sprite()) << view->node().path() << " shows no picture";
    }
    EXPECT_GT(slots, 0) << "the first chore pays something";
    {
        platform::render::SoftwareDevice device{static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("chores_window_rewards_540x960.png")));
    }

    const auto config = run.Get<Orchardy::Scripts::MergeField::MergeFieldConfig>();
    const platform::render::ISpriteSource* sheets = platform::ui::UiSystem::Of(*window)->sprites();
    // Must hold before the table is built, since its entries read through config.
    ASSERT_TRUE(config && sheets);
    const struct {
        const char* reward;
        // A reference into the config, not a copy, so the shared pointer above has to stay alive
        // while the table is used.
        const std::string& icon;
    } icons[] = {
        {"experience", config->xpIcon},          {"a cleanup or renovation", config->renovationIcon},
        {"a room", config->roomUnlockIcon},      {"a story chat", config->storyMessengerIcon},
        {"the mortar", config->mortarToolIcon},  {"the flask", config->flaskToolIcon},
        {"the coin craze", config->coinCrazeSprite},
    };
    // EXPECT rather than ASSERT, so one run lists every icon that is missing.
    for (const auto& c : icons) EXPECT_NE(sheets->FindSprite(c.icon), nullptr) << c.reward << ": \"" << c.icon << "\"";
    run.EndRun();
}

} // namespace
