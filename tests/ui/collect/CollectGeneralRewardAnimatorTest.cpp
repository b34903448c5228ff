/*
 * Checks how a collected reward's icon is flown into an anchor, in time that the tests step by
 * hand. Fly starts the animator on the fixture's icon and hands it a callback that reads the
 * anchor member, so a test can move the target in mid-flight by assigning to anchor. The task it
 * returns ends when the reveal does, or at once without one, while the move goes on as the world
 * is stepped. The landing is therefore checked by position and scale, not by the task.
 */
#include "../widgets/WidgetWorld.h"
#include "support/LogLines.h"

#include "ui/collect/CollectGeneralRewardAnimator.h"

#include "platform/scene/Object.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::UI::CollectGeneralRewardAnimator;

class CollectGeneralRewardAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Depth 5 and scale 2 differ from the anchor's depth 0 and from a unit scale, so a kept
        // value can be told from an overwritten one.
        icon->setPosition({0, 0, 5});
        icon->setLocalScale({2, 2, 2});
    }
    task::Task<void> Fly(float duration, bool reveal) {
        // The lambda captures this and not a copy of the anchor, so each call of it sees the
        // latest value.
        return animator.RunGeneralFlyingAnimation(icon, "Pot_1", [this] { return anchor; }, duration, reveal);
    }

    WidgetWorld world;
    CollectGeneralRewardAnimator animator;
    platform::scene::Node* icon = world.scene.CreateNode("Icon");
    platform::Vector3 anchor{600, 900, 0};
};

TEST_F(CollectGeneralRewardAnimatorTest, RevealsThenFliesAndShrinksIntoTheAnchor) {
    auto flight = Fly(1.5f, true);
    EXPECT_EQ(icon->localScale().x, 0) << "the reveal starts from nothing";
    world.StepSeconds(0.25f);
    EXPECT_FALSE(flight.IsCompleted()) << "the call waits for the reveal";
    world.StepSeconds(0.3f);
    ASSERT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_NEAR(icon->localScale().x, 2, 0.05f) << "grown back to its own scale";
    world.StepSeconds(0.45f);  // 1.0 s: halfway through the move, shrink not yet begun
    EXPECT_NEAR(icon->localScale().x, 2, 0.05f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is about 450 of 600, while a linear
    // move would be at 300.
    EXPECT_GT(icon->position().x, 300) << "OutQuad: more than half the way at half the time";
    world.StepSeconds(0.55f);
    EXPECT_NEAR(icon->position().x, 600, 1e-3);
    EXPECT_NEAR(icon->position().y, 900, 1e-3);
    EXPECT_EQ(icon->position().z, 5) << "the icon keeps its own depth";
    EXPECT_NEAR(icon->localScale().x, 0, 1e-4);
}

TEST_F(CollectGeneralRewardAnimatorTest, ChasesAnAnchorThatMovesAndLandsOnItsLatestPlace) {
    auto flight = Fly(1.0f, false);
    ASSERT_TRUE(flight.IsCompletedSuccessfully()) << "without the reveal the move starts at once";
    EXPECT_EQ(icon->localScale().x, 2);
    world.StepSeconds(0.3f);
    anchor = {-400, -200, 0};
    world.StepSeconds(0.1f);
    EXPECT_LT(icon->position().x, 300) << "re-aimed at once toward the new place";
    world.StepSeconds(0.2f);  // 0.6 s: the shrink began at 0.5 s
    EXPECT_LT(icon->localScale().x, 2);
    anchor = {100, 1200, 0};
    world.StepSeconds(0.45f);
    EXPECT_NEAR(icon->position().x, 100, 1e-3);
    EXPECT_NEAR(icon->position().y, 1200, 1e-3);
    EXPECT_NEAR(icon->localScale().x, 0, 1e-4) << "gone when the move phase ends";
    anchor = {0, 0, 0};
    world.StepSeconds(0.5f);
    EXPECT_NEAR(icon->position().x, 100, 1e-3) << "a landed icon follows no more";
}

TEST_F(CollectGeneralRewardAnimatorTest, AnIconDestroyedOnTheWay) {
    {
        SCOPED_TRACE("during the reveal: one error, the call ends normally");
        // The count is taken before and after, since lines logged earlier in the same process may
        // match too.
        const int before = testsupport::LogLinesWith("Failed to animate RewardView id:Pot_1. Exception:");
        auto flight = Fly(1.5f, true);
        world.StepSeconds(0.2f);
        platform::scene::Object::Destroy(icon);
        world.Step(2);
        ASSERT_TRUE(flight.IsCompletedSuccessfully());
        EXPECT_EQ(testsupport::LogLinesWith("Failed to animate RewardView id:Pot_1. Exception:") - before, 1);
    }
    {
        SCOPED_TRACE("during the move: stops silently");
        // The first icon is destroyed by now, so the pointer must get a new node before Fly uses
        // it again.
        icon = world.scene.CreateNode("Icon2");
        const int before = testsupport::LogLinesWith("RewardView");
        auto flight = Fly(1.0f, false);
        world.StepSeconds(0.3f);
        platform::scene::Object::Destroy(icon);
        world.StepSeconds(1.0f);
        EXPECT_TRUE(flight.IsCompletedSuccessfully());
        EXPECT_EQ(testsupport::LogLinesWith("RewardView") - before, 0);
    }
}

} // namespace
