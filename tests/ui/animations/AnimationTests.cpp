/*
 * Steps a small widget world through time and checks two looping animations, a double punch of the
 * scale and an endless rotation. The nodes are spawned from JSON, and the tests read the node's
 * scale or angle along with the number of active tweens, which shows whether a repeated Play piles
 * up animations.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/animations/RtPunchTwiceAnimation.h"
#include "ui/animations/TRotateAnimation.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::RtPunchTwiceAnimation;
using Orchardy::Scripts::Core::TRotateAnimation;

class PunchTwiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({"name": "Badge", "components": [{"type": "RtPunchTwiceAnimation"}]})"));
        // Stops before the component lookup, which would otherwise go through a null node.
        ASSERT_NE(root, nullptr);
        punch = root->GetComponent<RtPunchTwiceAnimation>();
    }
    float scale() const { return root->localScale().x; }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    RtPunchTwiceAnimation* punch = nullptr;
};

TEST_F(PunchTwiceTest, RestsTwoSecondsThenPunchesTwiceAndRepeatsEvery3_6Seconds) {
    punch->Play();
    // The steps add up to 1.9 + 0.5 + 3 * 0.4 = 3.6 s, one full period, so the second round starts
    // at the same phase and proves the repeat.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        world.StepSeconds(1.9f);
        EXPECT_EQ(scale(), 1.0f) << "resting";
        world.StepSeconds(0.5f); // 2.4 s: top of the first punch
        EXPECT_NEAR(scale(), 1.2f, 1e-4);
        world.StepSeconds(0.4f); // 2.8 s: back at rest
        EXPECT_NEAR(scale(), 1.0f, 1e-4);
        world.StepSeconds(0.4f); // 3.2 s: top of the second
        EXPECT_NEAR(scale(), 1.2f, 1e-4);
        world.StepSeconds(0.4f); // 3.6 s: done, the next pause begins
        EXPECT_NEAR(scale(), 1.0f, 1e-4);
    }
}

TEST_F(PunchTwiceTest, StopSnapsBackAndPlayTwiceKeepsOneSequence) {
    punch->Play();
    const size_t running = world.tweens.activeCount();
    punch->Play();
    EXPECT_EQ(world.tweens.activeCount(), running) << "the second Play replaces the first";

    // 0.2 s into the first rise, which runs from 2.0 to 2.4 s, so Stop has an enlarged badge to
    // reset.
    world.StepSeconds(2.2f);
    ASSERT_GT(scale(), 1.0f);
    punch->Stop();
    EXPECT_EQ(scale(), 1.0f);
    // Longer than a whole period of 3.6 s, so a surviving sequence would have had time to punch.
    world.StepSeconds(4);
    EXPECT_EQ(scale(), 1.0f) << "nothing runs after Stop";
    EXPECT_FALSE(punch->sequence().IsActive());
}

TEST(RotateTest, SpinsEvenlyFromWhereItStandsEndlesslyAndStopLeavesTheAngle) {
    WidgetWorld world;
    auto* root = world.Spawn(nlohmann::json::parse(
        R"({"name": "Sun", "rotation": 30, "components": [{"type": "TRotateAnimation", "rotationTime": 2, "playOnStart": true}]})"));
    ASSERT_NE(root, nullptr);
    auto* spin = root->GetComponent<TRotateAnimation>();
    world.Step(1); // Start runs in the first frame
    const size_t running = world.tweens.activeCount();
    spin->Play();
    spin->Play();
    EXPECT_EQ(world.tweens.activeCount(), running) << "one spin however often it is played";
    const float from = root->localRotation();

    world.StepSeconds(0.5f);
    // One turn takes 2 s, so 0.5 s gives 360 / 4 = 90 degrees, measured from the angle after the
    // first frame and not from 30.
    EXPECT_NEAR(root->localRotation() - from, 90, 0.01f) << "a quarter turn in a quarter of the time";
    world.StepSeconds(1.5f);
    // Two seconds in total make one turn; the remainder hides whether the angle has grown by 360
    // or wrapped round.
    EXPECT_NEAR(std::fmod(root->localRotation() - from, 360.0f), 0, 0.01f);
    world.StepSeconds(5.25f);
    EXPECT_TRUE(spin->tweener().IsActive()) << "endless";

    spin->Stop();
    const float stopped = root->localRotation();
    world.StepSeconds(1);
    EXPECT_EQ(root->localRotation(), stopped);
}

TEST(RotateTest, DoesNotSpinUnlessAskedToPlayOnStart) {
    WidgetWorld world;
    auto* root = world.Spawn(nlohmann::json::parse(R"({"name": "Sun", "components": [{"type": "TRotateAnimation"}]})"));
    ASSERT_NE(root, nullptr);
    world.StepSeconds(1);
    EXPECT_EQ(root->localRotation(), 0.0f);
}

} // namespace
