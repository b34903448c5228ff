/*
 * Runs move, scale and rotation tweens on a child node and checks both their values and when they
 * end. The parent is shifted and scaled, so that world and local coordinates differ and a mix-up
 * of the two shows. Tests advance time with Frames, where 60 frames make one second, and use the
 * journal to see which end callbacks ran.
 */
#include "TweenTestSupport.h"

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"
#include "platform/tween/NodeTweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using platform::Vector3;
using platform::scene::Node;
using platform::scene::Object;
using testing::ElementsAre;

// A local point p of the child lies at (100, 50) + 2 * p in the world, so world (120, 70) is local
// (10, 10).
struct NodeTweens : tweentest::TweenFixture, testing::Test {
    Node* parent = scene.CreateNode("Parent");
    Node* node = parent->CreateChild("Child");

    NodeTweens() {
        parent->setLocalPosition({100, 50, 0});
        parent->setLocalScale({2, 2, 1});
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(NodeTweens, WorldAndLocalMovesLandInTheirOwnSpace) {
    DOMove(node, {120, 70, 0}, 0.5f);
    Frames(30);
    ExpectNear(node->position(), {120, 70, 0});
    ExpectNear(node->localPosition(), {10, 10, 0});

    DOLocalMove(node, {-5, 0, 0}, 0.5f);
    Frames(30);
    ExpectNear(node->localPosition(), {-5, 0, 0});
    ExpectNear(node->position(), {90, 50, 0});
}

TEST_F(NodeTweens, SingleAxisMovesLeaveTheOtherAxisAlone) {
    node->setLocalPosition({1, 2, 3});
    DOLocalMoveX(node, 9, 0.5f);
    // Ends halfway through the X move, so the two tweens overlap on one position and each must
    // write back the axes it does not own unchanged.
    DOLocalMoveY(node, -4, 0.25f);
    Frames(30);
    ExpectNear(node->localPosition(), {9, -4, 3});
    DOMoveY(node, 0, 0.5f);
    Frames(30);
    EXPECT_NEAR(node->position().y, 0, 1e-3f);
    // Local x is still 9 from the earlier move, which is 100 + 2 * 9 in the world.
    EXPECT_NEAR(node->position().x, 118, 1e-3f);
}

TEST_F(NodeTweens, UniformScaleSetsEveryAxis) {
    Tween tween = DOScale(node, 0.0f, 0.5f).From(Vector3(1, 1, 1));
    Frames(30);
    EXPECT_EQ(node->localScale(), Vector3(0, 0, 0));
    // The node is recorded as the tween's target, which is what KillTweensOf looks for.
    EXPECT_EQ(tween.target(), node);
}

// An endless relative spin: Restart loops stay in 0..360 around where the
// node stood, Incremental ones keep counting up.
TEST_F(NodeTweens, SpinsLoopRelativeToWhereTheNodeStood) {
    struct Case {
        LoopType type;
        float afterTwoAndAHalfTurns;
    };
    for (const Case& c : {Case{LoopType::Restart, 30 + 180}, Case{LoopType::Incremental, 30 + 900}}) {
        node->setLocalRotation(30);
        Tween spin = DOLocalRotate(node, 360, 1).SetRelative().SetEase(Ease::Linear).SetLoops(-1, c.type);
        // 150 frames are two and a half turns of one second each. Restart shows 30 + 180 = 210,
        // and Incremental shows 30 + 900 = 930, so the stored angle is not wrapped at 360.
        Frames(150);
        EXPECT_NEAR(node->localRotation(), c.afterTwoAndAHalfTurns, 1e-2f);
        spin.Kill();
        const float stopped = node->localRotation();
        Frames(10);
        EXPECT_EQ(node->localRotation(), stopped);
    }
}

TEST_F(NodeTweens, TweenDiesQuietlyWithItsNode) {
    Tween tween = DOLocalMove(node, {50, 0, 0}, 1).OnKill(Note("kill")).OnComplete(Note("complete"));
    Frames(10);
    // Losing its node kills the tween instead of completing it, so the kill note is the sole entry
    // in the journal.
    Object::Destroy(node);
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_THAT(journal, ElementsAre("kill"));
}

TEST_F(NodeTweens, LinkKillsOnDestroyAndCanPauseWhileInactive) {
    Tween tween = DOLocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLink(parent, LinkBehaviour::PauseOnInactive);
    Tween plain = DOLocalMoveY(node, 10, 2).SetEase(Ease::Linear).SetLink(parent);
    Frames(15);
    parent->SetActive(false);
    Frames(30);
    // The pausing tween stays at its first 15 frames, 10 * 0.25 = 2.5. The plain link ignores the
    // inactive parent and has run 45 of its 120 frames, giving 3.75.
    EXPECT_NEAR(node->localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(node->localPosition().y, 3.75f, 1e-3f);
    parent->SetActive(true);
    Frames(15);
    EXPECT_NEAR(node->localPosition().x, 5, 1e-3f);
    tween.OnKill(Note("linked"));
    Object::Destroy(parent);
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(plain.IsComplete());
    EXPECT_THAT(journal, ElementsAre("linked"));
}

TEST_F(NodeTweens, KillTweensOfANodeLeavesOtherNodesRunning) {
    Node* other = scene.CreateNode("Other");
    DOLocalMove(node, {10, 0, 0}, 1);
    DOScale(node, 3.0f, 1);
    Tween keeps = DOScale(other, 3.0f, 1);
    Frames(5);
    // Passing true finishes the tweens as they are killed, so the node lands on its end values
    // after only 5 frames.
    EXPECT_EQ(tweens.KillTweensOf(node, true), 2u);
    ExpectNear(node->localPosition(), {10, 0, 0});
    EXPECT_EQ(node->localScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(keeps.IsActive());
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(NodeTweens, NullNodeGivesAnEmptyHandle) {
    Tween tween = DOMove(nullptr, {1, 1, 0}, 1);
    // The handle refers to no tween, and nothing was registered with the manager.
    EXPECT_FALSE(tween.valid());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

} // namespace
