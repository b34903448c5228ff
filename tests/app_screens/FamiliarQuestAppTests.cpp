/*
 * Plays the familiar quest through the in-process app in two parametrised tests, driving it by
 * taps and drags and checking both the service's state and the views. The first test starts the
 * quest from a fixture chapter, finishes one stage, saves, ends the run and boots a second app
 * over the kept data. The second writes a save record before boot so that play begins on the last
 * stage. Both lean on the helpers of FamiliarQuestPlay.h, which look windows up afresh, so a
 * window pointer is good for one opening and has to be fetched again after the window has closed.
 */
#include "FamiliarQuestPlay.h"
#include "FixtureChapters.h"

#include "core/save/ISaveService.h"
#include "promotions/quest_offer/QuestOfferService.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "merge_screen/tools/PlayerInventoryService.h"
#include "quests/familiar/FamiliarQuestService.h"
#include "quests/familiar/views/FamiliarQuestBadge.h"
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"
#include "quests/familiar/views/FamiliarQuestStageView.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "rewards/service/IPendingRewardService.h"
#include "story/service/IStoryService.h"
#include "support/TempDir.h"
#include "ui/reward_views/RewardView.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace Quests = Orchardy::Scripts::Quests;
using appscreens::CentreOf;

using namespace appscreens::familiar;

// The parameter is the screen size. The tests hand it to the app's constructor and also set it as
// `size`.
struct FamiliarQuestInTheApp : testing::TestWithParam<platform::Vector2> {};

// The story starts the quest and shows its window; two map halves merged on the field make
// the stage's target, the familiar's card among the orders collects it, the window plays the
// stage change with its rewards, and after a restart the tower's badge opens the next stage.
TEST_P(FamiliarQuestInTheApp, TheStoryStartsItTheFieldMakesTheTargetTheOrderBadgeCollectsItAndARestartKeepsIt) {
    // Declared outside the inner block because both folders must outlive the first app: the second
    // one reads the chapter fixture and the saved data again.
    testsupport::TempDir content, kept;
    std::filesystem::path assets;
    {
        appscreens::MergeScreenApp app(GetParam());
        app.size = GetParam();
        // An ASSERT inside a helper leaves just the helper. The wrapper makes the test stop too,
        // instead of going on with a half-prepared app.
        ASSERT_NO_FATAL_FAILURE(appscreens::UseFixtureChapters(app.assetsDir, content.path(), {ACTIVATION_CHAPTER}));
        // Taken after UseFixtureChapters has been given assetsDir, so the second run gets the
        // directory this run really used.
        assets = app.assetsDir;
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
        auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
        EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
        EXPECT_EQ(InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge"), nullptr) << "no card before the quest";

        // The task is kept instead of waited for here: the chapter opens a window that the test
        // itself has to close, so its completion is checked further down. The fixture's activation
        // step carries a MergeScreenScene condition, which is why the app boots to the merge
        // screen first.
        task::Task<void> chapter = app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>()->EnqueueChapter("familiar_quest_fixture");
        ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20)) << "the activation opens the quest window";
        Quests::FamiliarQuestWindow* window = Window(app);
        EXPECT_TRUE(quest->isFamiliarQuestsActive().Value());
        EXPECT_FALSE(window->closeButtonForTests()->interactable()) << "locked until the path has played";
        // A fatal check, because the lines below index stages 0 to 3.
        ASSERT_EQ(window->stageViews().size(), 4u);
        EXPECT_TRUE(window->stageViews()[0]->isTaskImageShown());
        EXPECT_TRUE(window->stageViews()[0]->tooltipButton()->interactable());
        for (int locked : {1, 2, 3}) EXPECT_TRUE(window->stageViews()[locked]->isQuestionMarkShown()) << locked;
        ASSERT_EQ(window->stageViews()[0]->rewardViews().size(), 3u);
        ASSERT_NE(window->stageViews()[0]->rewardViews()[1].get(), nullptr);
        EXPECT_EQ(window->stageViews()[0]->rewardViews()[1]->id(), std::optional<std::string>("TelescopeToolboxGenerator1"))
            << "each stage shows its rewards, the next stage's box among them";
        // The path has to finish first: the tooltip and the close button are checked in their
        // state after the animation.
        ASSERT_TRUE(app.StepUntil([&] { return window->isCompletionDone(); }));
        EXPECT_FLOAT_EQ(window->pathImage()->fillAmount(), 1.f);
        // Twenty frames give the tooltip time to grow. The bound of 0.9 lets the check pass
        // without waiting for a scale of exactly 1.
        app.StepFrames(20);
        EXPECT_GT(window->stageViews()[0]->tooltip()->localScale().x, 0.9f) << "the running stage's tooltip pops up";
        app.Shot("familiar_quest_window_" + app.SizeName() + ".png");
        ASSERT_NO_FATAL_FAILURE(CloseWhenDone(app, window));
        ASSERT_NO_FATAL_FAILURE(CloseQuestOffer(app));
        ASSERT_TRUE(app.StepUntil([&] { return chapter.IsCompleted(); }));

        // The card among the orders waits for the map.
        Quests::FamiliarQuestOrderBadge* badge = nullptr;
        // InScene gives null for an inactive node as well as a missing one, so this waits until
        // the card is really showing.
        ASSERT_TRUE(app.StepUntil([&] { return (badge = InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge")) != nullptr; }))
            << "the orders show the familiar's card while the quest runs";
        EXPECT_FALSE(badge->completeButton()->node().activeSelf());
        EXPECT_EQ(badge->currentAnimation(), Quests::FamiliarQuestOrderBadge::kWaitingAnimation);
        ASSERT_NE(badge->targetItemImage()->sprite(), nullptr) << "the card shows the stage's target";

        // Two halves of the map merged by a drag make the stage's target.
        ASSERT_NO_FATAL_FAILURE(MergeTwoOnTheField(app, "QuestMapItem7"));
        // The helper returns right after the drag, so the merge and the service's reaction to it
        // get half a second. Two QuestMapItem7 become one QuestMapItem8, the id looked for again
        // after the collection.
        app.StepFrames(30);
        ASSERT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value()) << "the merged map lies on the field";
        EXPECT_TRUE(badge->completeButton()->node().activeSelf());
        EXPECT_TRUE(badge->aura()->node().activeSelf());
        EXPECT_EQ(badge->currentAnimation(), Quests::FamiliarQuestOrderBadge::kReadyAnimation);
        app.StepFrames(30);
        app.Shot("familiar_quest_order_badge_ready_" + app.SizeName() + ".png");

        app.TapNode(badge->completeButton()->node());
        // CloseWhenDone returned only once Window found nothing, so a non-null result here is a
        // new opening and the old pointer must be replaced.
        ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20)) << "the collection opens the stage change";
        window = Window(app);
        EXPECT_FALSE(window->closeButtonForTests()->interactable()) << "the stage change cannot be cut short";
        auto pending = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
        // A granted item may still wait among the pending rewards or already lie on the field, so
        // the two counts are added. 1 + 0 and 0 + 1 both pass, while 0 + 0 means a lost box and 1
        // + 1 a doubled one.
        auto countPending = [&](const std::string& id) {
            return std::count_if(pending->mergeFieldPendingRewards().begin(), pending->mergeFieldPendingRewards().end(),
                                 [&](const auto& reward) { return reward.id == id; });
        };
        auto onField = [&](const std::string& id) {
            return std::count_if(app.state().cells().begin(), app.state().cells().end(), [&](const auto& cell) {
                return cell && cell->itemReactive() && cell->itemReactive()->descriptor().id == id;
            });
        };
        ASSERT_TRUE(app.StepUntil([&] { return window->stageViews()[0]->isCheckMarkShown(); }, 10)) << "stage 1 is checked off";
        // This also taps Claim in the reward window, so the rewards are counted after it and not
        // before.
        ASSERT_NO_FATAL_FAILURE(CloseWhenDone(app, window));
        EXPECT_EQ(countPending("TelescopeToolboxGenerator1") + onField("TelescopeToolboxGenerator1"), 1)
            << "the next stage's box came with the stage's rewards";
        EXPECT_EQ(quest->currentStageIndex(), 1);
        EXPECT_FALSE(quest->isFamiliarQuestsReadyToCollect().Value());
        for (const auto& cell : app.state().cells()) {
            if (!cell || !cell->itemReactive()) continue;
            EXPECT_NE(cell->itemReactive()->descriptor().id, "QuestMapItem8") << "the map left the field";
        }
        app.StepFrames(60);
        // Looked up again so that the checks do not depend on the old card having survived the
        // stage change.
        badge = InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->completeButton()->node().activeSelf());
        app.Shot("familiar_quest_order_badge_" + app.SizeName() + ".png");

        // Comes last in the block: it saves every record, ends the run and then copies the data
        // folder, so the app is finished with afterwards.
        ASSERT_NO_FATAL_FAILURE(QuitAndKeep(app, kept.path()));
    }
    appscreens::MergeScreenApp app(GetParam());
    app.size = GetParam();
    // Has to come before the boot, which would otherwise start from an empty data folder and find
    // no quest.
    RestoreKept(app, kept.path(), assets);
    ASSERT_TRUE(app.BootToGameplay());
    auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
    EXPECT_TRUE(quest->isFamiliarQuestsActive().Value());
    EXPECT_EQ(quest->currentStageIndex(), 1);
    // Guards the dereference on the next line.
    ASSERT_NE(quest->currentStageData(), nullptr);
    EXPECT_EQ(quest->currentStageData()->targetItemId, "QuestTelescopeItem9");
    Quests::FamiliarQuestBadge* towerBadge = nullptr;
    ASSERT_TRUE(app.StepUntil([&] { return (towerBadge = InScene<Quests::FamiliarQuestBadge>(app, "FamiliarQuestBadge")) != nullptr; }))
        << "the tower shows the quest's badge";
    app.Shot("familiar_quest_tower_badge_" + app.SizeName() + ".png");
    app.TapNode(towerBadge->button()->node());
    ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20)) << "a tap on the badge opens the window";
    Quests::FamiliarQuestWindow* window = Window(app);
    EXPECT_TRUE(window->stageViews()[0]->isCheckMarkShown());
    EXPECT_TRUE(window->stageViews()[1]->isTaskImageShown());
    EXPECT_TRUE(window->stageViews()[2]->isQuestionMarkShown());
    ASSERT_TRUE(app.StepUntil([&] { return window->isCompletionDone(); }));
    app.StepFrames(20);
    app.Shot("familiar_quest_window_stage2_" + app.SizeName() + ".png");
    EXPECT_GT(window->stageViews()[1]->tooltip()->localScale().x, 0.9f) << "the running stage's box is named";
    // 60 * 4 + 30 is 270 frames, or four and a half seconds at 60 frames a second: the tooltip's
    // four seconds and half a second for it to shrink.
    app.StepFrames(60 * 4 + 30);
    EXPECT_LT(window->stageViews()[1]->tooltip()->localScale().x, 0.01f) << "and the tooltip goes after four seconds";
    app.TapNode(window->stageViews()[1]->tooltipButton()->node());
    app.StepFrames(30);
    EXPECT_GT(window->stageViews()[1]->tooltip()->localScale().x, 0.9f) << "a tap on the stage names its box again";
    ASSERT_NO_FATAL_FAILURE(CloseWhenDone(app, window));
    app.EndRun();
}

// A player on the last stage: a tap on the familiar's card collects the cloak, the window checks
// the last stage off with nothing to reveal and no tooltip, the quest ends for good and its cards go.
TEST_P(FamiliarQuestInTheApp, TheLastStagesItemTappedOnTheCardEndsTheQuestWithNothingToReveal) {
    appscreens::MergeScreenApp app(GetParam());
    app.size = GetParam();
    // The hook is set before BootToMergeScreen so that the records are in the preferences when the
    // services come to load them. Stage indices start at 0, so 3 is the last of the four.
    app.beforeBoot = [&app] {
        Quests::FamiliarQuestSaveData save;
        save.isInited = true;
        save.currentStageIndex = 3;
        // The configured stages are filled in first because the loop below indexes them. It marks
        // stages 0, 1 and 2 as completed and collected and leaves 3 open.
        save.familiarQuestStages = Quests::FamiliarQuestConfig::GetConfig();
        for (int i = 0; i < 3; ++i) save.familiarQuestStages[static_cast<size_t>(i)].isCompleted = save.familiarQuestStages[static_cast<size_t>(i)].isCollected = true;
        save.isTowerAnimationActive = true;
        nlohmann::json record = save;
        auto& preferences = app.engine.localPlatform()->preferences();
        preferences.SetString("FamiliarQuestService", record.dump());
        // This stage's quest offer is already over, so no offer window comes between.
        Orchardy::Scripts::Promotions::QuestOfferSaveData offer;
        offer.isEndedForCurrentStage = true;
        preferences.SetString("QuestOfferService", nlohmann::json(offer).dump());
        preferences.Commit();
    };
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
    auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
    ASSERT_TRUE(quest->isFamiliarQuestsActive().Value());
    // Shows that the seeded record was read; the rest of the test means nothing on another stage.
    ASSERT_EQ(quest->currentStageIndex(), 3);
    Quests::FamiliarQuestOrderBadge* badge = nullptr;
    ASSERT_TRUE(app.StepUntil([&] { return (badge = InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge")) != nullptr; }));

    ASSERT_NO_FATAL_FAILURE(MergeTwoOnTheField(app, "QuestClothingItem8"));
    app.StepFrames(30);
    ASSERT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());
    // The card itself collects a ready item, not only its button.
    app.TapNode(*badge->targetItemImageBG()->node().parent());
    ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20));
    Quests::FamiliarQuestWindow* window = Window(app);
    // The earlier stages carry their marks as soon as the window is there, while the mark of stage
    // 3 is waited for because it comes with the stage change.
    for (int done : {0, 1, 2}) EXPECT_TRUE(window->stageViews()[done]->isCheckMarkShown()) << done;
    ASSERT_TRUE(app.StepUntil([&] { return window->stageViews()[3]->isCheckMarkShown(); }, 10));
    // PlayUntilDone and not CloseWhenDone: the window must stay open for the tooltip checks below.
    ASSERT_NO_FATAL_FAILURE(PlayUntilDone(app, window));
    EXPECT_TRUE(quest->saveData().isCompleted);
    // One past the last index: stages 0 to 3 are done, and no stage has index 4.
    EXPECT_EQ(quest->currentStageIndex(), 4);
    EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
    EXPECT_TRUE(quest->familiarStateData().Value().isFamiliarCloakActive) << "the familiar wears its cloak";
    // In the other test the running stage's tooltip is up 20 frames after the path is done, so 60
    // frames are enough for an unwanted one to show itself.
    app.StepFrames(60);
    for (const auto& view : window->stageViews()) EXPECT_LT(view->tooltip()->localScale().x, 0.01f) << "no stage left to point at";
    app.Shot("familiar_quest_complete_" + app.SizeName() + ".png");
    ASSERT_TRUE(window->closeButtonForTests()->interactable());
    app.TapNode(window->closeButtonForTests()->node());
    ASSERT_TRUE(app.StepUntil([&] { return Window(app) == nullptr; }));
    // Null covers a card that was removed and one that was merely switched off.
    EXPECT_EQ(InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge"), nullptr) << "the card goes with the quest";
    app.EndRun();
}

// Both sizes have the same 9:16 shape at different resolutions. Two tests at two sizes make four
// runs.
INSTANTIATE_TEST_SUITE_P(Phones, FamiliarQuestInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
