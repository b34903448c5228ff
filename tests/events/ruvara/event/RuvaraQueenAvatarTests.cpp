/*
 * Runs the queen avatar on a small skeleton in a real scene and checks when she throws, what
 * destroying her does to a running show, and which skin a chest gets. Each test builds its own
 * QueenWorld, starts something on the queen and, where time matters, moves it on with Seconds.
 * Nothing advances between those calls, so the throw times can be read from the world's own clock.
 */
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Orchardy::Scripts::Events::Ruvara::RuvaraQueenAvatarAnimator;
constexpr float kFrame = 0.01f;

// The queen on a rig with a one-second chest opening, stepped in 10 ms frames.
struct QueenWorld {
    // The loop comes first because the scheduler, tweens and scenes take it in their initialisers,
    // and the scene and node come from the members above them. Members are built in this order and
    // destroyed in reverse, so keep it when adding one.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreenScene");
    platform::scene::Node* node = scene.CreateNode("Queen");
    platform::skeleton::SkeletonAnimation* skeleton = nullptr;
    RuvaraQueenAvatarAnimator* queen = nullptr;
    float now = 0;

    QueenWorld() {
        // Drops lines left by earlier tests, so that a count of log lines covers this world alone.
        platform::Log::ClearRecent();
        auto loaded = platform::skeleton::SkeletonJson::Parse(R"({
            "name": "queen", "bones": [{"name": "root"}], "slots": [],
            "skins": [{"name": "queen", "attachments": []}, {"name": "TreasureChest1", "attachments": []},
                      {"name": "gold", "attachments": []}],
            "animations": [{"name": "chest_open", "duration": 1.0}, {"name": "chest_shaking", "duration": 0.4}]})",
                                                              "queen.json");
        EXPECT_TRUE(loaded.data) << loaded.problems.size();
        skeleton = node->AddComponent<platform::skeleton::SkeletonAnimation>();
        skeleton->player().Initialize(loaded.data, nullptr, nullptr);
        queen = node->AddComponent<RuvaraQueenAvatarAnimator>();
        queen->setSkeletonAnimation(skeleton);
    }
    // Adding a half rounds to the nearest frame, so a float quotient just below 225 for 2.25
    // seconds still gives 225 frames.
    void Seconds(float s) {
        const int frames = static_cast<int>(s / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            loop.Step(1, kFrame);
            // Moves after the step, so a callback run inside the step reads the time at which its
            // frame began, up to 10 ms early. The tolerance of 0.021 in the throw test leaves room
            // for about two frames.
            now += kFrame;
        }
    }
};

TEST(RuvaraQueenAvatar, ThreeThrowsComeAtOnePointOneOnePointFiveAndOnePointNineSecondsThenOneShake) {
    QueenWorld world;
    std::vector<float> throws;
    task::Task<void> none = world.queen->PlayChestOpen(0, [&] { throws.push_back(world.now); });
    EXPECT_TRUE(none.IsCompleted()) << "no throw, no show";
    task::Task<void> open = world.queen->PlayChestOpen(3, [&] { throws.push_back(world.now); });
    // The last throw comes at 1.9 s and one 0.4 s shake follows, so the show ends near 2.3 s:
    // still running at 2.25 s, finished at 2.35 s.
    world.Seconds(2.25f);
    ASSERT_EQ(throws.size(), 3u);
    const float expected[] = {1.1f, 1.5f, 1.9f};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(throws[i], expected[i], 0.021f) << i;
    EXPECT_FALSE(open.IsCompleted()) << "one shake cycle follows the last throw";
    world.Seconds(0.1f);
    EXPECT_TRUE(open.IsCompleted());
}

TEST(RuvaraQueenAvatar, ADestroyedAvatarStopsThrowing) {
    QueenWorld world;
    int throws = 0;
    task::Task<void> open = world.queen->PlayChestOpen(5, [&] { ++throws; });
    // Past the throws at 1.1 s and 1.5 s but before the one at 1.9 s, so two of the five have
    // happened.
    world.Seconds(1.6f);
    EXPECT_EQ(throws, 2);
    platform::scene::Object::Destroy(world.node);
    // Long enough for the three remaining throws, had they still been due. The task must complete
    // all the same, or code awaiting the show would hang.
    world.Seconds(3);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(throws, 2) << "the caller grants the rest";
}

TEST(RuvaraQueenAvatar, TheChestSkinIsTheMappedNameOrTheIdAndAnUnknownOneIsLogged) {
    QueenWorld world;
    world.queen->_chestSkins = {{"TreasureChest2", ""}, {"TreasureChest2", "gold"}};
    world.queen->SetChestSkin("TreasureChest2");
    // Stops the test on a null skin, because the next line reads its name.
    ASSERT_NE(world.skeleton->player().skeleton()->skin(), nullptr);
    EXPECT_EQ(world.skeleton->player().skeleton()->skin()->name, "gold") << "the mapping without a name is skipped";
    world.queen->SetChestSkin("TreasureChest1");
    EXPECT_EQ(world.skeleton->player().skeleton()->skin()->name, "TreasureChest1");
    // Neither a mapping nor a skin of that name exists, so the id itself is tried, fails and is
    // logged once.
    world.queen->SetChestSkin("TreasureChest9");
    EXPECT_EQ(world.skeleton->player().skeleton()->skin()->name, "TreasureChest1") << "an unknown skin keeps the current one";
    EXPECT_EQ(testsupport::LogLinesWith("skin 'TreasureChest9' not found on the skeleton"), 1);
}

} // namespace
