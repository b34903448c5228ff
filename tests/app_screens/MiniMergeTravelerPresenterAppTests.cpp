/*
 * Runs two presenters against the booted app's own window service: one announces a newly found
 * stage key, the other asks whether to travel on through the open door. The test builds both by
 * hand with their own broker, items bar and door view, and calls their handlers directly in place
 * of a merge and a tap. Order matters: the key is discovered, its window is closed, and the key is
 * granted before the door presenter starts.
 */
#include "MiniMergeVoyageRun.h"

#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerDoorPresenter.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "ui/common_windows/ConfirmationWindowData.h"

#include "platform/render/TextureCache.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using appscreens::VoyageRun;

struct MiniMergeTravelerPresentersInTheApp : testing::TestWithParam<platform::Vector2> {};

// The presenters over the game's own windows: the stage key's new-item
// window, and the open door's question, as a player sees them.
TEST_P(MiniMergeTravelerPresentersInTheApp, TheKeysWindowAndTheOpenDoorsQuestionOpenInTheGamesWindows) {
    VoyageRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
    ASSERT_TRUE(run.Event().isActivated()) << "the calendar started the voyage";
    const auto event = run.boot->container().Resolve<MM::MiniMergeTravelerEvent>();
    const auto windows = run.boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
    // Both presenters are given a pointer to this broker; declared before them, it is destroyed
    // after them.
    rx::MessageBroker broker;

    // The HUD's items bar, whose reveal of the key lets its window come.
    platform::render::TextureCache textures;
    const auto stage = MM::MiniMergeTravelerStageContent::Load(testsupport::SourceDir() / "assets", textures);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(windows->windowCanvas(), nullptr);
    platform::scene::Node* barNode = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kItemsBar, *windows->windowCanvas());
    ASSERT_NE(barNode, nullptr);
    auto* bar = barNode->GetComponent<MM::MiniMergeTravelerItemsBar>();
    bar->Construct(&stage->templates, nullptr);
    bar->Setup(event);
    run.StepFrames(2);

    MM::MiniMergeTravelerNewItemPresenter newItems(
        MM::MiniMergeTravelerNewItemPresenter::Dependencies{event, nullptr, nullptr, windows, bar, {}, {}, nullptr, &broker, nullptr});
    newItems.Initialize();
    // Counts the signals, so that an unlock sent too early, while the window is still open and 0
    // is expected, is told from the one due after it closes.
    int unlocks = 0;
    auto unlockSubscription = newItems.doorUnlockDue().Subscribe([&](const rx::Unit&) { ++unlocks; });
    const std::string key = *event->currentStageKeyItemId();
    const auto* config = event->skinConfig()->TryGetItemConfig(key);
    ASSERT_NE(config, nullptr);
    // The merge that made the key found it in the same frame.
    event->MarkDiscovered(key);
    // The merge result is built from the key's own descriptor and handed over directly, so the
    // board itself is not played.
    newItems.HandleItemMergedResult(
        std::make_shared<Orchardy::Scripts::MiniMerge::MiniMergeFieldItem>(config->descriptor, Orchardy::Scripts::MergeField::HexCoordinates{}));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<MM::NewItemFoundWindowData>(); })) << "after the bar's reveal";
    run.StepFrames(120);
    run.Shot("mini_merge_traveler_key_window_" + run.SizeName() + ".png");
    EXPECT_EQ(unlocks, 0) << "the door waits for the window";
    run.windows().CloseFor<MM::NewItemFoundWindowData>("test");
    ASSERT_TRUE(run.StepUntil([&] { return unlocks == 1; })) << "the unlock is due once the window has closed";

    // The board link grants the key with the merge.
    event->GrantKey();
    platform::scene::Scene* scene = run.engine.scenes().activeScene();
    ASSERT_NE(scene, nullptr);
    MM::MiniMergeStageDoorWorldView* doorView = stage->CreateStageDoor(*scene);
    // The prompt is shared between the presenter and the test, which later asks it for its pending
    // state and disposes of it.
    const auto prompt = std::make_shared<MM::MiniMergeConfirmationPrompt>(windows, nullptr);
    MM::MiniMergeTravelerDoorPresenter::Dependencies d;
    d.run = event;
    d.door = doorView;
    d.prompt = prompt;
    d.broker = &broker;
    MM::MiniMergeTravelerDoorPresenter door(std::move(d));
    // Initialize has to follow GrantKey: the check below comes right after it, with no frame
    // stepped between, and expects the unlock from the key already held.
    door.Initialize();
    ASSERT_TRUE(door.isUnlockShown()) << "the key is held";
    door.HandleDoorTap();
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Orchardy::Scripts::Core::ConfirmationWindowData>(); }));
    run.StepFrames(60);
    run.Shot("mini_merge_traveler_travel_on_" + run.SizeName() + ".png");
    run.windows().CloseFor<Orchardy::Scripts::Core::ConfirmationWindowData>("test");
    // The close is given 30 frames to reach the prompt before its pending state is read.
    run.StepFrames(30);
    EXPECT_FALSE(prompt->isPending()) << "a closed question asks nothing more";
    // Both presenters are disposed before the bar and the prompt they were given, so neither is
    // still active when those go.
    door.Dispose();
    newItems.Dispose();
    platform::scene::Object::Destroy(barNode);
    prompt->Dispose();
    unlockSubscription.Dispose();
    run.EndRun();
}

// Both sizes are 9:16, so the second run changes the scale of the windows and not their
// proportions.
INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTravelerPresentersInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
