/*
 * Boots the app in process, feeds it chapters written here as JSON and checks what their steps do
 * to the scene, orders, hints, currencies and messenger window. The fixture chapters go into a
 * temporary content directory before the boot; afterwards the story service enqueues one by name
 * and hands back a task, whose completion the test polls while it steps frames and plays the
 * player's part. App-wide services come from the boot container, while those of the merge screen
 * come from the scene container and can be asked for only once that screen is up.
 */
#include "FixtureChapters.h"
#include "MergeScreenApp.h"
#include "support/TempDir.h"

#include "merge_field/model/ItemConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/hints/HintService.h"
#include "orders/panel/OrdersPanelView.h"
#include "progress/days/ChoresWindowData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "story/messenger/views/StoryMessengerWindowData.h"
#include "story/service/IStorySate.h"
#include "story/service/IStoryService.h"

#include "platform/json/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace Orders = Orchardy::Scripts::Orders;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;

// A chapter that takes the player to the merge screen, puts a scripted order
// with its card on the board, switches hints off and on around a wait for the
// coins of the current chore and grants gems; a second one waits for the chore.
// The chore's own rewards are presented as a queued event, which waits for a
// running chapter: a chapter that waited for the chore while the player
// completes it would hold that presentation and never see its chore done.
const char* const FIXTURE_CHAPTERS[] = {
    R"({"name": "story_steps_fixture", "text": [
        {"type": "SetHintServiceActiveStep", "isActive": false, "condition": {"sceneName": "MergeScreenScene"}},
        {"type": "CreateOrderStep", "orderName": "StoryTea", "ingredients": ["PlantItem2"], "clientId": "wren", "isWaitForView": true},
        {"type": "ChoreEnoughCoinsWaiter", "expectedDayId": "day_1", "expectedChoreIndex": 0},
        {"type": "SetHintServiceActiveStep", "isActive": true},
        {"type": "GrantRewardStep", "rewards": [{"id": "GemCurrency1", "count": 7, "type": "GemCurrency"}]}
    ]})",
    R"({"name": "story_steps_chore", "text": [
        {"type": "ChoreStep", "expectedDayId": "day_1", "expectedChoreIndex": 0}
    ]})"};

struct StoryStepsApp : appscreens::MergeScreenApp {
    explicit StoryStepsApp(platform::Vector2 screen) : MergeScreenApp(screen) { size = screen; }

    // The shipped content with the fixture chapters added to the chapter file,
    // in `content`, which must outlive the run.
    template <size_t N = std::size(FIXTURE_CHAPTERS)>
    void UseFixtureChapters(const std::filesystem::path& content, const char* const (&chapters)[N] = FIXTURE_CHAPTERS) {
        // N has a default of its own because a default function argument takes no part in template
        // deduction: without it, a call that passes only `content` would not compile. With an
        // array given, such as MESSENGER_CHAPTERS, N is deduced from it.
        appscreens::UseFixtureChapters(assetsDir, content, {std::begin(chapters), std::end(chapters)});
    }

    template <class T>
    std::shared_ptr<T> Get() {
        // Looks in the boot container; what belongs to the merge screen, such as the orders
        // service, is resolved from sceneContainer() instead.
        return boot->container().Resolve<T>();
    }
    // Scans the orders now on the board and answers null while none has the name, so StepUntil can
    // poll it until a chapter's order appears.
    std::shared_ptr<Orders::OrderData> OrderNamed(const std::string& name) {
        for (const auto& [id, order] : sceneContainer().Resolve<Orders::IOrdersService>()->ordersRx())
            if (order->name() == name) return order;
        return nullptr;
    }
};

struct StoryStepsInTheApp : testing::TestWithParam<platform::Vector2> {};

TEST_P(StoryStepsInTheApp, AChapterDrivesTheMergeScreenOrdersHintsCoinsAndRewardAndAChoreStepSeesTheChoreDone) {
    // Declared before the app, so it is destroyed after it: the content directory has to outlive
    // the run.
    testsupport::TempDir content;
    StoryStepsApp app(GetParam());
    ASSERT_NO_FATAL_FAILURE(app.UseFixtureChapters(content.path()));
    ASSERT_TRUE(app.BootToGameplay());
    auto story = app.Get<Orchardy::Scripts::Story::IStoryService>();
    // The task is kept, not waited for: the chapter stops at its coins step until the test adds
    // the coins further down.
    task::Task<void> chapter = story->EnqueueChapter("story_steps_fixture");

    // The test never opens the merge screen itself; the step's sceneName condition has to bring
    // the player there.
    ASSERT_TRUE(app.StepUntil([&] { return app.OnMergeScreen(); })) << "the first step's scene is the merge screen";
    ASSERT_TRUE(app.StepUntil([&] { return app.OrderNamed("StoryTea") != nullptr; }));
    auto order = app.OrderNamed("StoryTea");
    ASSERT_EQ(order->requirements.size(), 1u);
    EXPECT_EQ(order->requirements.front().itemConfig().descriptor.id, "PlantItem2");
    EXPECT_EQ(order->clientId(), "wren");
    Orders::IOrderView* card = nullptr;
    // Only the success of the lookup matters here; `card` is just the out parameter it needs.
    ASSERT_TRUE(app.StepUntil([&] { return app.sceneContainer().Resolve<Orders::OrdersPanelView>()->TryGetOrderView(order->id(), card); }))
        << "the order has its card on the panel";
    // Frames enough for the chapter to run on if the coins step did not hold it: the step after
    // that one turns hints on again, so hints still off show that it waits.
    app.StepFrames(30);
    auto hints = app.sceneContainer().Resolve<Orders::HintService>();
    EXPECT_FALSE(hints->isActive()) << "the chapter waits for the chore's coins with hints off";
    app.Shot("story_steps_order_" + app.SizeName() + ".png");

    auto progress = app.Get<Progress::IPlayerProgressService>();
    Rewards::ICurrencyStorage& coins = app.Get<Rewards::ICurrencyService>()->coinStorage();
    Rewards::ICurrencyStorage& gems = app.Get<Rewards::ICurrencyService>()->gemsStorage();
    // Read before the coins arrive, since the grant follows them. The check is on the difference
    // of 7, whatever the player started with.
    const int gemsBefore = gems.promisedAmount();
    // Stops one coin below the price: with a price of 50 and 20 coins in hand it adds 29, which
    // makes 49, and the single coin added later reaches 50.
    coins.Add(progress->currentChorePrice() - coins.amount() - 1, "test");
    app.StepFrames(30);
    EXPECT_FALSE(hints->isActive()) << "one coin short";
    coins.Add(1, "test");
    ASSERT_TRUE(app.StepUntil([&] { return chapter.IsCompleted(); })) << "enough coins; the grant step ends at once";
    EXPECT_TRUE(chapter.IsCompletedSuccessfully());
    EXPECT_TRUE(hints->isActive());
    // Has its own wait, because the grant step may end before the gems are counted.
    ASSERT_TRUE(app.StepUntil([&] { return gems.promisedAmount() == gemsBefore + 7; }, 20)) << "the gems are granted";

    // The chore done as the player does it: the chores window's Complete button.
    progress->ShowDayProgress();
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Progress::ChoresWindowData>(); }));
    platform::scene::Node* complete = app.windows().windowCanvas()->FindChildRecursive("ChoresWindow")->Find("Content/Panel/Complete");
    ASSERT_NE(complete, nullptr);
    app.TapNode(*complete);
    // The key joins the day id and the chore index: day_1 and 0 give "day_1_0".
    ASSERT_TRUE(app.StepUntil([&] { return progress->IsChoreCompleted("day_1_0"); }, 30));
    // Enqueued with the chore already completed, so the step must recognise a finished chore and
    // not wait for a completion still to come.
    task::Task<void> choreChapter = story->EnqueueChapter("story_steps_chore");
    EXPECT_TRUE(app.StepUntil([&] { return choreChapter.IsCompleted(); }, 30)) << "its chore is done: the step ends";

    app.EndRun();
}

// A chat on the merge screen and one in the tower, each from its chapter's
// messenger step, played through by taps on the window's buttons.
const char* const MESSENGER_CHAPTERS[] = {
    R"({"name": "messenger_merge_fixture", "text": [
        {"type": "MessengerStep", "scenarioId": "garden_first_harvest", "condition": {"sceneName": "MergeScreenScene"}}
    ]})",
    R"({"name": "messenger_tower_fixture", "text": [
        {"type": "MessengerStep", "scenarioId": "intro_arrival", "condition": {"sceneName": "TowerScene"}}
    ]})"};

TEST_P(StoryStepsInTheApp, AChatPlaysOnTheMergeScreenByNextAndContinueAndOneInTheTowerIsSkippedInOneTap) {
    using ChatData = Orchardy::Scripts::Story::Messenger::StoryMessengerWindowData;
    testsupport::TempDir content;
    StoryStepsApp app(GetParam());
    ASSERT_NO_FATAL_FAILURE(app.UseFixtureChapters(content.path(), MESSENGER_CHAPTERS));
    ASSERT_TRUE(app.BootToGameplay());
    auto story = app.Get<Orchardy::Scripts::Story::IStoryService>();

    task::Task<void> merge = story->EnqueueChapter("messenger_merge_fixture");
    ASSERT_TRUE(app.StepUntil([&] { return app.OnMergeScreen() && app.IsOpen<ChatData>(); }, 20))
        << "the chat opens over the merge screen";
    app.StepFrames(60);
    platform::scene::Node* chat = app.windows().windowCanvas()->FindChildRecursive("StoryMessengerWindow");
    ASSERT_NE(chat, nullptr);
    platform::scene::Node* next = chat->Find("Content/Panel/Next");
    platform::scene::Node* proceed = chat->Find("Content/Panel/Continue");
    ASSERT_TRUE(next && proceed);
    // Continue stays hidden until the last line, so the chat cannot be ended early by it.
    EXPECT_FALSE(proceed->activeSelf());
    // The first line is there when the chat opens, so three taps, for `line` 1, 2 and 3, bring
    // lines two, three and four.
    for (int line = 1; line < 4; ++line) {
        app.TapNode(*next);
        app.StepFrames(30);
    }
    ASSERT_TRUE(proceed->activeSelf()) << "the fourth line brings the continue button";
    EXPECT_FALSE(next->activeInHierarchy()) << "after the last line only Continue goes on";
    app.Shot("story_messenger_merge_screen_" + app.SizeName() + ".png");
    // All lines have been shown, yet the chapter is still held: only the tap on Continue lets it
    // finish.
    EXPECT_FALSE(merge.IsCompleted());
    app.TapNode(*proceed);
    ASSERT_TRUE(app.StepUntil([&] { return merge.IsCompleted(); })) << "the closed chat ends the step and the chapter";
    EXPECT_FALSE(app.IsOpen<ChatData>());

    // The player still stands on the merge screen here, so this step's condition must first take
    // them back to the tower.
    task::Task<void> tower = story->EnqueueChapter("messenger_tower_fixture");
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<ChatData>(); }, 30)) << "the tower acts, then the chat opens";
    EXPECT_FALSE(app.OnMergeScreen());
    app.StepFrames(60);
    app.Shot("story_messenger_tower_" + app.SizeName() + ".png");
    platform::scene::Node* skip = app.windows().windowCanvas()->FindChildRecursive("StoryMessengerWindow")->Find("Content/Skip/Button");
    ASSERT_NE(skip, nullptr);
    app.TapNode(*skip);
    ASSERT_TRUE(app.StepUntil([&] { return tower.IsCompleted(); }, 20)) << "one tap on Skip ends the chat";
    EXPECT_FALSE(app.IsOpen<ChatData>());
    app.EndRun();
}

// Both sizes have the same 9:16 shape, so the two runs differ in resolution and not in
// proportions.
INSTANTIATE_TEST_SUITE_P(Phones, StoryStepsInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
