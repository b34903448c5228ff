/*
 * Exercises the animation helpers, the random idle player and the currency emoji lookup.
 * SkeletonWorld supplies a character whose animations have known lengths and records each real
 * animation that starts. Tests start a task or switch the node on, step the frame loop by a number
 * of seconds, and then look at the task, the track or the recorded names. Time passes only through
 * those steps, so waits can be checked to within a few frames.
 */
#include "ui/skeleton/Emoji.h"
#include "ui/skeleton/RandomIdleAnimator.h"
#include "ui/skeleton/SkeletalAnimationUtils.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::UI;
using platform::skeleton::ISkeletonAnimation;

constexpr float kFrame = 0.01f;

// A character with idles of known lengths, stepped in 10 ms frames.
struct SkeletonWorld {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Tower");
    platform::scene::Node* node = scene.CreateNode("Witch");
    platform::skeleton::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> started;

    SkeletonWorld() {
        // Some tests expect an exact number of log lines, so those of earlier tests have to go
        // first.
        platform::Log::ClearRecent();
        auto loaded = platform::skeleton::SkeletonJson::Parse(R"({
            "name": "witch", "bones": [{"name": "root"}], "slots": [], "skins": [],
            "animations": [{"name": "one", "duration": 1.0}, {"name": "blink", "duration": 0.5},
                           {"name": "yawn", "duration": 0.7}, {"name": "stretch", "duration": 0.9},
                           {"name": "breathe", "duration": 1.5}]})",
                                                              "witch.json");
        EXPECT_TRUE(loaded.data) << loaded.problems.size();
        skeleton = node->AddComponent<platform::skeleton::SkeletonAnimation>();
        skeleton->player().Initialize(loaded.data, nullptr, nullptr);
        // The handler captures this, so a SkeletonWorld must stay where it was built. Empty
        // animations are skipped, which keeps the mix-out of a stop out of the list.
        skeleton->state()->onStart = [this](platform::skeleton::TrackEntry& e) {
            if (!e.IsEmptyAnimation()) started.push_back(e.animation().name);
        };
    }
    ISkeletonAnimation* animation() { return skeleton; }
    // Adding 0.5 rounds to the nearest frame: 0.28 / 0.01 may come out just under 28, and a bare
    // cast would then lose a frame.
    void Seconds(float s) { loop.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST(SkeletalHelpersTest, NextPickSkipsTheLastPickAndClampsTheRoll) {
    struct Case {
        int count, last;
        double roll;
        int expected;
    };
    // With 3 idles and a last pick of 1 the candidates are 0 and 2, so a roll of 0.5 takes the
    // second of them, idle 2. A roll of 1.0 is clamped to the last candidate, a last pick outside
    // the range (7 or -1) excludes nothing, and a single idle may repeat. An empty list gives 0.
    for (const Case& c : {Case{1, 0, 0.7, 0}, Case{0, -1, 0.3, 0}, Case{3, 1, 0.0, 0}, Case{3, 1, 0.5, 2},
                          Case{3, -1, 0.99, 2}, Case{3, 1, 1.0, 2}, Case{3, 7, 0.5, 1}, Case{2, 0, 0.1, 1}})
        EXPECT_EQ(RandomIdleAnimator::NextPick(c.count, c.last, c.roll), c.expected)
            << c.count << " " << c.last << " " << c.roll;
}

TEST(SkeletalHelpersTest, PlayingEndsTwoMixesBeforeTheEndInScaledTime) {
    SkeletonWorld world;
    task::Task<void> fast = SkeletalAnimationUtils::PlayAnimationWithMixAsync(world.animation(), "one", false, 2, 0, 0.2f);
    world.Seconds(0.28f);
    EXPECT_FALSE(fast.IsCompleted());
    world.Seconds(0.03f);
    EXPECT_TRUE(fast.IsCompletedSuccessfully()) << "(1.0 - 2 x 0.2) / 2 = 0.3 s";
    EXPECT_EQ(world.skeleton->state()->GetCurrent(0)->timeScale, 2);

    // Two mixes of 0.5 s use up the whole second, so nothing is left to wait for. A looped
    // animation has no end, so its task is complete at once too.
    task::Task<void> noWait = SkeletalAnimationUtils::PlayAnimationWithMixAsync(world.animation(), "one", false, 1, 0, 0.5f);
    EXPECT_TRUE(noWait.IsCompleted());
    task::Task<void> looped = SkeletalAnimationUtils::PlayAnimationAsync(world.animation(), "breathe", true);
    EXPECT_TRUE(looped.IsCompleted());
    EXPECT_FALSE(SkeletalAnimationUtils::PlayAnimationWithMixTween(world.animation(), "breathe", true).IsActive());
    EXPECT_TRUE(SkeletalAnimationUtils::PlayAnimationWithMixTween(world.animation(), "one").IsActive());

    // 2 s of frames would be ample for a 1 s animation, but at time scale 0 they add no game time.
    world.loop.setTimeScale(0);
    task::Task<void> paused = SkeletalAnimationUtils::PlayAnimationWithMixAsync(world.animation(), "one");
    world.Seconds(2);
    EXPECT_FALSE(paused.IsCompleted()) << "game time stands still";
}

TEST(SkeletalHelpersTest, FailuresAndCancellationsEndTheWaitQuietly) {
    SkeletonWorld world;
    task::Task<void> unknown = SkeletalAnimationUtils::PlayAnimationAsync(world.animation(), "fly");
    EXPECT_TRUE(unknown.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith("Failed to play animation fly"), 1);
    EXPECT_TRUE(SkeletalAnimationUtils::PlayAnimationAsync(nullptr, "one").IsCompletedSuccessfully());

    task::CancellationTokenSource cts;
    task::Task<void> cut = SkeletalAnimationUtils::PlayAnimationWithMixAsync(world.animation(), "one", false, 1, 0, 0,
                                                                             cts.Token());
    world.Seconds(0.1f);
    // The task is finished as soon as Cancel returns, with no further frame, and it counts as a
    // success, so an awaiting caller sees no cancellation.
    cts.Cancel();
    EXPECT_TRUE(cut.IsCompletedSuccessfully());
}

TEST(SkeletalHelpersTest, StoppingWithTheDefaultMixWaitsTwoSeconds) {
    SkeletonWorld world;
    (void)SkeletalAnimationUtils::PlayAnimationAsync(world.animation(), "breathe", true);
    // The two checks bracket the 2 s: 198 frames are too few, 201 are enough. The explicit 0.5 s
    // mix further down ends without any wait.
    task::Task<void> stop = SkeletalAnimationUtils::StopAnimation(world.animation(), 1, 0, -1);
    EXPECT_TRUE(world.skeleton->state()->GetCurrent(0)->IsEmptyAnimation());
    world.Seconds(1.98f);
    EXPECT_FALSE(stop.IsCompleted());
    world.Seconds(0.03f);
    EXPECT_TRUE(stop.IsCompleted());
    EXPECT_TRUE(SkeletalAnimationUtils::StopAnimation(world.animation(), 1, 0, 0.5f).IsCompleted());
}

std::vector<std::string> IdleRun(uint64_t seed, float seconds) {
    // Each run gets a world of its own, so two runs of equal length differ only in the seed.
    SkeletonWorld world;
    auto* idle = world.node->AddComponent<RandomIdleAnimator>();
    idle->random().Seed(seed);
    idle->_animations = {{"blink", false}, {"yawn", false}, {"stretch", false}};
    // The list is filled after the component was added to an active node, so the node is switched
    // off and on to start the loop with the new list.
    world.node->SetActive(false);
    world.node->SetActive(true);
    world.Seconds(seconds);
    return world.started;
}

TEST(SkeletalHelpersTest, IdlesVaryWithoutRepeatsAndFollowTheSeed) {
    const std::vector<std::string> run = IdleRun(42, 20);
    // Even stretch, the longest idle at 0.9 s, would fit 22 times into 20 s, so 15 leaves some
    // slack.
    ASSERT_GE(run.size(), 15u);
    for (size_t i = 1; i < run.size(); ++i) EXPECT_NE(run[i], run[i - 1]) << "at " << i;
    for (const char* name : {"blink", "yawn", "stretch"})
        EXPECT_NE(std::find(run.begin(), run.end(), name), run.end()) << name;
    EXPECT_EQ(IdleRun(42, 20), run);
    EXPECT_NE(IdleRun(7, 20), run);
}

TEST(SkeletalHelpersTest, ASingleLoopedIdleIsStartedOnceAndThenOnlyHeld) {
    SkeletonWorld world;
    auto* idle = world.node->AddComponent<RandomIdleAnimator>();
    idle->_animations = {{"breathe", true}};
    world.node->SetActive(false);
    world.node->SetActive(true);
    // The 1.5 s clip goes round 20 times in 30 s, yet its start may be recorded only once: picking
    // the same looped idle again must not restart it.
    world.Seconds(30);
    EXPECT_EQ(world.started, std::vector<std::string>{"breathe"});

    world.node->SetActive(false);  // disabling ends the loop; enabling starts it afresh
    world.node->SetActive(true);
    world.Seconds(1);
    EXPECT_EQ(world.started, (std::vector<std::string>{"breathe", "breathe"}));
}

TEST(SkeletalHelpersTest, AnIdleTheSkeletonLacksIsReportedAndNothingPlays) {
    SkeletonWorld world;
    auto* idle = world.node->AddComponent<RandomIdleAnimator>();
    idle->_animations = {{"dance", false}};
    world.node->SetActive(false);
    world.node->SetActive(true);
    world.Seconds(3);
    EXPECT_TRUE(world.started.empty());
    EXPECT_TRUE(idle->validIndices().empty());
    // Exactly one line after 3 s also shows that the missing idle is not reported again while the
    // node stays enabled.
    EXPECT_EQ(testsupport::LogLinesWith("RandomIdleAnimator on Witch: animation 'dance' is not in the skeleton data, skipped."),
              1);
}

TEST(SkeletalHelpersTest, CurrencyEmoji) {
    EXPECT_EQ(Emoji::ForCurrency("CoinCurrency"), "<sprite name=\"coin\">");
    EXPECT_EQ(Emoji::ForCurrency("GemCurrency"), Emoji::GEM);
    EXPECT_EQ(Emoji::ForCurrency("EnergyCurrency"), Emoji::ENERGY);
    EXPECT_EQ(Emoji::ForCurrency("Xp"), "");
}

} // namespace
