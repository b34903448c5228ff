/*
 * Checks the chest animation of the quest offer window on a real skeleton, and the small cache
 * that holds the window's rewards. ChestWorld builds a scene with one chest and advances it in
 * fixed frames, so each test can look at track 0 at a chosen moment of the opening. Setup must
 * come before PlayOpen, which plays the opening and then hands over to the idle.
 */
#include "promotions/quest_offer/CachedQuestOfferRewards.h"
#include "promotions/quest_offer/QuestOfferAnimationController.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Promotions;
// A hundred frames make one second, the length of the opening.
constexpr float kFrame = 0.01f;

// A window's chest with a one-second opening and a looping idle.
struct ChestWorld {
    // Declared first because the scheduler, tweens and scenes are all built on it, and so it is
    // destroyed after them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Window");
    platform::scene::Node* node = scene.CreateNode("Chest");
    platform::skeleton::SkeletonGraphic* graphic = nullptr;
    QuestOfferAnimationController* controller = nullptr;

    ChestWorld() {
        auto loaded = platform::skeleton::SkeletonJson::Parse(R"({
            "name": "chest", "bones": [{"name": "root"}], "slots": [], "skins": [],
            "animations": [{"name": "open", "duration": 1.0}, {"name": "idle", "duration": 0.5}]})",
                                                              "chest.json");
        EXPECT_TRUE(loaded.data);
        graphic = node->AddComponent<platform::skeleton::SkeletonGraphic>();
        // The player gets its skeleton before the controller is added, so the animations exist by
        // the time a test calls Setup.
        graphic->player().Initialize(loaded.data, nullptr, nullptr);
        controller = node->AddComponent<QuestOfferAnimationController>();
    }
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.01 may come out slightly under 30 and would
    // otherwise be cut to 29.
    void Seconds(float s) { loop.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Null when track 0 is empty, so tests assert on it before the first use.
    const platform::skeleton::TrackEntry* Current() const { return graphic->player().state()->GetCurrent(0); }
};

TEST(QuestOfferAnimationController, HoldsTheOpeningsFirstFrameUntilShownThenLoopsTheIdle) {
    ChestWorld world;
    world.controller->Setup();
    // Half a second would leave trackTime at 0.5 if the opening were already running.
    world.Seconds(0.5f);
    ASSERT_NE(world.Current(), nullptr);
    EXPECT_EQ(world.Current()->animation().name, "open");
    EXPECT_FLOAT_EQ(world.Current()->trackTime, 0) << "frozen on the first frame";

    bool sequenceRan = false;
    platform::tween::Sequence seq = platform::tween::Sequence::Create();
    seq.AppendCallback([&sequenceRan] { sequenceRan = true; });
    // Paused on purpose: the callback can run only if PlayOpen starts the sequence.
    seq.Pause();
    task::Task<void> open = world.controller->PlayOpen(seq, task::CancellationToken::None());
    world.Seconds(0.5f);
    EXPECT_TRUE(sequenceRan) << "the window's own sequence plays with it";
    EXPECT_EQ(world.Current()->animation().name, "open");
    EXPECT_FALSE(open.IsCompleted());
    // 0.5 + 0.6 = 1.1 seconds, a little past the one-second opening, so the task has finished and
    // the idle has begun.
    world.Seconds(0.6f);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(world.Current()->animation().name, "idle");
    EXPECT_TRUE(world.Current()->loop);
}

TEST(QuestOfferAnimationController, ACancelledOpeningEndsQuietlyWithoutTheIdle) {
    ChestWorld world;
    world.controller->Setup();
    task::CancellationTokenSource cts;
    task::Task<void> open = world.controller->PlayOpen(platform::tween::Sequence::Create(), cts.Token());
    world.Seconds(0.3f);
    cts.Cancel();
    // 0.3 + 1.5 = 1.8 seconds, well past the opening's end, so an idle that was still scheduled
    // would show by now. The task ends as completed, not as cancelled, and callers need no special
    // handling.
    world.Seconds(1.5f);
    EXPECT_TRUE(open.IsCompletedSuccessfully());
    ASSERT_NE(world.Current(), nullptr);
    EXPECT_EQ(world.Current()->animation().name, "open") << "no idle after a cancelled opening";
}

TEST(CachedQuestOfferRewards, ARowCountsUntilItsListIsEmptiedAndResetClearsTheClaims) {
    CachedQuestOfferRewards cache;
    EXPECT_FALSE(cache.hasAnyRewards());
    // A null entry is enough, because the row counts by its list's size and not by what the
    // entries hold.
    cache.paidRewards.push_back(nullptr);
    cache.freeRewards.push_back(nullptr);
    cache.paidSources["a"] = {1, 2};
    cache.isPaidClaimed = true;
    EXPECT_TRUE(cache.hasPaidRewards()) << "a claim that started still counts";
    cache.paidRewards.clear();
    EXPECT_FALSE(cache.hasPaidRewards());
    EXPECT_TRUE(cache.hasAnyRewards());
    cache.isFreeClaimed = true;
    cache.Reset();
    EXPECT_FALSE(cache.hasAnyRewards());
    EXPECT_FALSE(cache.isPaidClaimed || cache.isFreeClaimed);
    EXPECT_TRUE(cache.paidSources.empty());
}

} // namespace
