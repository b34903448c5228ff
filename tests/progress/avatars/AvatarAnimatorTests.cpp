/*
 * Plays avatar idles, order completion and messenger emotions on a small skeleton parsed from
 * inline JSON, and judges them by the names of the animations that started. AvatarWorld holds the
 * frame loop, the scene, the skeleton and that log; a test adds an animator to its node, sets its
 * options, calls Setup and then steps time by hand. Nothing advances between steps, so the
 * durations in the JSON decide which animation is current at a given moment. The start log shows
 * order and restarts, while track 0 shows what is playing now.
 */
#include "progress/avatars/AvatarAnimator.h"
#include "progress/avatars/MessengerAvatarAnimator.h"
#include "core/utils/ProcessRandom.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Progress;

// Ten milliseconds a frame. The waits below pass an animation's end by several frames (0.95 s for
// one of 0.9 s), so a change that lands a frame late doesn't fail a test.
constexpr float kFrame = 0.01f;

// A client and a speaker on one rig: idle_0 (the base, 1 s), idle_1 and
// idle_2 (variants), "complete" and "done"; "happy" and "happy_idle".
struct AvatarWorld {
    // Declared first because the scheduler, the tweens and the scenes are built on it; members are
    // destroyed in reverse order, so the loop also outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreenScene");
    platform::scene::Node* node = scene.CreateNode("Client");
    platform::skeleton::SkeletonAnimation* skeleton = nullptr;
    // Animation names in the order they started. A looping animation adds one entry when it starts
    // and none when it wraps round, which is why its size can prove that nothing new began.
    std::vector<std::string> started;

    AvatarWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        auto loaded = platform::skeleton::SkeletonJson::Parse(R"({
            "name": "client", "bones": [{"name": "root"}], "slots": [],
            "skins": [{"name": "default", "attachments": []}, {"name": "cloak", "attachments": []}],
            "animations": [{"name": "idle_0", "duration": 1.0}, {"name": "idle_1", "duration": 0.5},
                           {"name": "idle_2", "duration": 0.7}, {"name": "idle_3", "duration": 0.4}, {"name": "complete", "duration": 0.9},
                           {"name": "done", "duration": 1.5}, {"name": "happy", "duration": 0.6},
                           {"name": "happy_idle", "duration": 2.0}]})",
                                                              "client.json");
        EXPECT_TRUE(loaded.data);
        skeleton = node->AddComponent<platform::skeleton::SkeletonAnimation>();
        skeleton->player().Initialize(loaded.data, nullptr, nullptr);
        // Empty animations are skipped so that the log holds rig animations alone. The handler
        // captures this, so the world has to stay where it was built.
        skeleton->state()->onStart = [this](platform::skeleton::TrackEntry& e) {
            if (!e.IsEmptyAnimation()) started.push_back(e.animation().name);
        };
    }
    // The destructor's body runs before the members go, so the static pointer is cleared while the
    // loop still exists and can't dangle into the next world.
    ~AvatarWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    // Fills in the options but leaves Setup to the test, so that a test can act first, for example
    // hide the avatar.
    AvatarAnimator* Client(int count, float chance) {
        auto* animator = node->AddComponent<AvatarAnimator>();
        animator->_idleAnimationPrefix = "idle_";
        animator->_idleAnimationStartIndex = 0;
        animator->_idleAnimationCount = count;
        animator->_idleInterruptionChance = chance;
        animator->_completeAnimationId = "complete";
        animator->_doneIdleAnimationId = "done";
        // A fixed seed makes the variant draws the same on each run.
        animator->SetRandom(std::make_shared<platform::Random>(11));
        return animator;
    }
    // Adding 0.5 rounds to the nearest frame, as the float division may land just below a whole
    // number: 1.1 s has to give 110 steps and not 109.
    void Seconds(float s) { loop.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    long Count(const std::string& name) const { return std::count(started.begin(), started.end(), name); }
    // Needs an entry on track 0, so call it only after something has played.
    std::string Current() const { return skeleton->state()->GetCurrent(0)->animation().name; }
};

TEST(AvatarAnimatorTest, WithOneIdleOnlyTheBaseIdleLoopsForever) {
    AvatarWorld world;
    // The chance is 1, so the lack of variants can come from the count alone.
    world.Client(1, 1.0f)->Setup();
    world.Seconds(60);
    EXPECT_EQ(world.started, std::vector<std::string>{"idle_0"});
    EXPECT_TRUE(world.skeleton->state()->GetCurrent(0)->loop);
}

TEST(AvatarAnimatorTest, VariantsInterruptTheBaseIdleAtTheChanceAndItComesBackAfterEach) {
    struct Case {
        float chance;
        bool variants;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.chance);
        AvatarWorld world;
        // With a count of 2 both idle_1 and idle_2 must turn up, so the upper index is inclusive.
        // idle_3 is on the rig to show that the range stops there.
        world.Client(2, c.chance)->Setup();
        world.Seconds(20);
        EXPECT_EQ(world.Count("idle_1") > 0 && world.Count("idle_2") > 0, c.variants)
            << "variants run from the start index + 1 up to the count";
        EXPECT_EQ(world.Count("idle_3"), 0);
        // Even positions must be the base idle and odd ones a variant, as in idle_0, idle_2,
        // idle_0. At chance 0 this also demands a single entry, since a second idle_0 would sit at
        // the odd position 1.
        for (size_t i = 0; i < world.started.size(); ++i)
            EXPECT_EQ(world.started[i] == "idle_0", i % 2 == 0) << "the base idle between variants, at " << i;
    }
}

TEST(AvatarAnimatorTest, ACompletedOrderStopsTheIdlesMidVariantAndLoopsTheDoneIdleAfterTheCompleteOne) {
    AvatarWorld world;
    AvatarAnimator* client = world.Client(3, 1.0f);
    client->Setup();
    // idle_0 ends at 1.0 s and the chance of 1 brings a variant. The shortest one lasts 0.4 s, so
    // at 1.1 s it is still playing.
    world.Seconds(1.1f);
    ASSERT_NE(world.Current(), "idle_0") << "a variant is playing";
    client->SwitchToCompleteAnimation();
    EXPECT_EQ(world.Current(), "complete");
    world.Seconds(0.95f);
    EXPECT_EQ(world.Current(), "done");
    EXPECT_TRUE(world.skeleton->state()->GetCurrent(0)->loop);
    const size_t after = world.started.size();
    world.Seconds(30);
    EXPECT_EQ(world.started.size(), after) << "no idle comes back";
}

TEST(AvatarAnimatorTest, OffScreenTheClockAndTheIdlesStandStillAndBackOnTheRightIdleStarts) {
    struct Case {
        const char* name;
        bool completeWhileHidden;
        const char* shownAgain;
    };
    for (const Case c : {Case{"open order", false, "idle_0"}, Case{"completed while hidden", true, "done"}}) {
        SCOPED_TRACE(c.name);
        AvatarWorld world;
        AvatarAnimator* client = world.Client(3, 1.0f);
        client->Setup();
        world.Seconds(1.1f);
        ASSERT_NE(world.Current(), "idle_0") << "a variant is playing";
        const auto* hiddenEntry = world.skeleton->state()->GetCurrent(0);
        // Copied as a number before hiding, so that any later movement of the track shows up as a
        // difference.
        const float hiddenAt = hiddenEntry->trackTime;

        client->SetOnScreen(false);
        EXPECT_FALSE(world.skeleton->enabled());
        // The variant's time is still what track 0 reports after this call. The completion takes
        // effect on showing, and then goes straight to "done" without playing "complete".
        if (c.completeWhileHidden) client->SwitchToCompleteAnimation();
        const size_t started = world.started.size();
        world.Seconds(30);
        EXPECT_EQ(world.started.size(), started) << "nothing plays to nobody";
        EXPECT_EQ(world.skeleton->state()->GetCurrent(0)->trackTime, hiddenAt) << "the clock stood still";

        client->SetOnScreen(true);
        EXPECT_TRUE(world.skeleton->enabled());
        EXPECT_EQ(world.Current(), c.shownAgain);
        EXPECT_TRUE(world.skeleton->state()->GetCurrent(0)->loop);
        const size_t shown = world.started.size();
        // Ten seconds cover several rounds of the 1 s base idle, so at chance 1 an open order is
        // bound to play a variant.
        world.Seconds(10);
        const bool variantsAfter = std::any_of(world.started.begin() + static_cast<long>(shown), world.started.end(),
                                               [](const std::string& name) { return name == "idle_1" || name == "idle_2" || name == "idle_3"; });
        EXPECT_EQ(variantsAfter, !c.completeWhileHidden)
            << "an open order's idles go on, a completed one's never come back";
    }
}

TEST(AvatarAnimatorTest, AHiddenAvatarSetUpStartsItsIdleOnlyOnceShown) {
    AvatarWorld world;
    AvatarAnimator* client = world.Client(3, 1.0f);
    // Hidden before Setup, the reverse of the usual order: Setup must then hold the first idle
    // back until the avatar is shown.
    client->SetOnScreen(false);
    client->Setup();
    world.Seconds(5);
    EXPECT_TRUE(world.started.empty());
    client->SetOnScreen(true);
    EXPECT_EQ(world.started, std::vector<std::string>{"idle_0"});
}

TEST(AvatarAnimatorTest, IdleDrawsComeFromTheAvatarsOwnSeedAndLeaveTheProcessGeneratorAlone) {
    const std::shared_ptr<platform::Random> process = Orchardy::Scripts::Core::Utils::ProcessRandom();
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        AvatarWorld world;
        // Built by hand because Client() would install its own generator, while here SeedIdles has
        // to supply it.
        auto* client = world.node->AddComponent<AvatarAnimator>();
        client->_idleAnimationPrefix = "idle_";
        client->_idleAnimationCount = 3;
        client->_idleInterruptionChance = 0.5f;
        client->SeedIdles(42);
        // A copy of the generator's state. If the idles took even one draw from the shared
        // generator, its next number would differ from the copy's. The check itself uses up a
        // draw, so the copy is taken again for each run.
        const platform::Random before = *process;
        client->Setup();
        world.Seconds(20);
        platform::Random expected = before;
        EXPECT_EQ(process->NextU64(), expected.NextU64()) << "gameplay's draws did not move";
        run = world.started;
    }
    // More than three starts means that variants really played; otherwise two runs of a lone
    // idle_0 would be equal for any seed.
    EXPECT_GT(runs[0].size(), 3u) << "variants played";
    EXPECT_EQ(runs[0], runs[1]) << "one seed, one idle sequence";
}

TEST(MessengerAvatarAnimatorTest, AnEmotionPlaysOnceThenItsIdleLoopsAndAnEmptyOnePlaysNothing) {
    AvatarWorld world;
    auto* speaker = world.node->AddComponent<MessengerAvatarAnimator>();
    speaker->Setup("");
    world.Seconds(1);
    EXPECT_TRUE(world.started.empty());

    speaker->_cloakSkin = "cloak";
    speaker->WearCloak();
    EXPECT_EQ(world.skeleton->skeleton()->skin()->name, "cloak");
    speaker->Setup("happy");
    EXPECT_EQ(world.Current(), "happy");
    // "happy" lasts 0.6 s, so its idle has just begun.
    world.Seconds(0.65f);
    EXPECT_EQ(world.started, (std::vector<std::string>{"happy", "happy_idle"}));
    EXPECT_TRUE(world.skeleton->state()->GetCurrent(0)->loop);
}

TEST(MessengerAvatarAnimatorTest, DestroyingTheSpeakerMidEmotionLeavesTheIdleUnplayed) {
    AvatarWorld world;
    auto* speaker = world.node->AddComponent<MessengerAvatarAnimator>();
    speaker->Setup("happy");
    world.Seconds(0.2f);
    // Destroys the component 0.2 s into a 0.6 s emotion while the node and its skeleton stay. The
    // follow-up must end with the speaker, although the skeleton can still play it.
    platform::scene::Object::Destroy(speaker);
    world.Seconds(1);
    EXPECT_EQ(world.Count("happy_idle"), 0);
}

} // namespace
