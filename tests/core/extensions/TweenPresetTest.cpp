/*
 * Plays the preset moves and scalings frame by frame and compares the node with values worked out
 * by hand. The settings last 0.5 s, which is 30 frames, and a delay of 0.25 s adds 15 more.
 */
#include "ExtensionsFixture.h"

#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/extensions/TweenExtensions.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <cmath>

namespace {

using Orchardy::Scripts::Core::MoveAnimationSettings;
using Orchardy::Scripts::Core::ScaleAnimationSettings;
using Orchardy::Scripts::Core::TweenExtensions;
using extensionstest::ExpectNear;
using platform::Vector3;
using platform::tween::Ease;
using platform::tween::EvaluateEase;
using platform::tween::Tween;

struct TweenPresets : extensionstest::LoopFixture, testing::Test {
    ScaleAnimationSettings scale;
    MoveAnimationSettings move;

    // With linear easing, progress equals the share of time passed, so half the time means half
    // the way. Only the scale settings get a delay here; a test that wants one for a move sets it
    // itself.
    TweenPresets() {
        scale.duration = 0.5f;
        scale.delay = 0.25f;
        scale.easeType = Ease::Linear;
        move.duration = 0.5f;
        move.easeType = Ease::Linear;
        move.direction = {30, -10, 0};
    }
};

TEST_F(TweenPresets, Scale01ShowsZeroAtOnceAndWaitsForTheDelay) {
    // Neither end of the preset is 5, so reading 0 right after the call shows that the start value
    // is forced onto the node.
    node->setLocalScale({5, 5, 5});
    Tween tween = TweenExtensions::DoScale01(node, scale);
    ExpectNear(node->localScale(), {0, 0, 0});
    Frames(15); // the delay
    ExpectNear(node->localScale(), {0, 0, 0});
    // Fifteen of the thirty moving frames, so the scale is at 0.5.
    Frames(15);
    ExpectNear(node->localScale(), {0.5f, 0.5f, 0.5f});
    Frames(15);
    ExpectNear(node->localScale(), {1, 1, 1});
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenPresets, Scale10StartsAtOneAndShrinksToNothing) {
    node->setLocalScale({4, 4, 4});
    TweenExtensions::DoScale10(node, scale);
    ExpectNear(node->localScale(), {1, 1, 1});
    // 15 frames of delay and 30 of shrinking.
    Frames(45);
    ExpectNear(node->localScale(), {0, 0, 0});
}

TEST_F(TweenPresets, ScaleAddsToTheScaleAtTheTimeOfTheCall) {
    node->setLocalScale({2, 1, 1});
    // {2, 1, 1} plus {0.5, 1, 0} gives {2.5, 2, 1}; an axis with 0 keeps its scale.
    scale.addScale = {0.5f, 1, 0};
    TweenExtensions::DoScale(node, scale);
    Frames(45);
    ExpectNear(node->localScale(), {2.5f, 2, 1});
}

TEST_F(TweenPresets, TheAssetsEaseShapesTheMove) {
    move.easeType = Ease::OutQuad;
    node->setLocalPosition({0, 0, 0});
    TweenExtensions::DoLocalMove(node, move);
    Frames(15); // half way in time
    // OutQuad is at 0.75 half way through, so the node should be near {22.5, -7.5, 0}, where a
    // linear move would be at {15, -5, 0}.
    const float progress = EvaluateEase(Ease::OutQuad, 0.5f);
    ExpectNear(node->localPosition(), Vector3{30, -10, 0} * progress, 1e-2f);
    Frames(15);
    ExpectNear(node->localPosition(), {30, -10, 0}, 1e-3f);
}

TEST_F(TweenPresets, LocalMoveBetweenTwoPointsShowsTheStartAtOnce) {
    move.delay = 0.25f;
    // Both ends are given, so the asset's direction plays no part: from {5, 5, 0} it would lead to
    // {35, -5, 0}.
    TweenExtensions::DoLocalMove(node, move, {5, 5, 0}, {-5, 15, 0});
    ExpectNear(node->localPosition(), {5, 5, 0});
    Frames(15);
    ExpectNear(node->localPosition(), {5, 5, 0});
    Frames(30);
    ExpectNear(node->localPosition(), {-5, 15, 0});
}

// Punches and shakes wobble, then come back to where they started.
TEST_F(TweenPresets, PunchesAndShakesReturnToTheirStart) {
    node->setLocalPosition({7, 8, 0});
    node->setLocalScale({1, 1, 1});
    bool moved = false, scaled = false;
    // A tween that did nothing would also end where it started, so the flags record that the node
    // really left its place on the way.
    TweenExtensions::DoPunchMove(node, move).OnUpdate([&] { moved |= node->localPosition().x != 7; });
    TweenExtensions::DoPunchScale(node, scale).OnUpdate([&] { scaled |= node->localScale().x != 1; });
    Frames(60);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(scaled);
    ExpectNear(node->localPosition(), {7, 8, 0});
    ExpectNear(node->localScale(), {1, 1, 1});

    bool shook = false;
    TweenExtensions::DoShakePosition(node, move, {4, 4, 0}).OnUpdate([&] { shook |= node->localPosition().y != 8; });
    TweenExtensions::DoShakeScale(node, scale);
    Frames(60);
    EXPECT_TRUE(shook);
    ExpectNear(node->localPosition(), {7, 8, 0});
    ExpectNear(node->localScale(), {1, 1, 1});
}

TEST_F(TweenPresets, MoveInTargetSpaceFollowsAMovingTarget) {
    platform::scene::Node* target = scene.CreateNode("Target");
    target->setPosition({100, 0, 0});
    node->setPosition({0, 0, 0});
    // The end point is relative to the target and is worked out again as the target moves. The
    // node ends at {200, 50, 0} + {0, 10, 0} = {200, 60, 0}; an end fixed at the call would be
    // {100, 10, 0}.
    Tween tween = TweenExtensions::DOMoveInTargetLocalSpace(node, target, {0, 10, 0}, 0.5f);
    EXPECT_EQ(tween.target(), node);
    Frames(15);
    target->setPosition({200, 50, 0}); // the target runs away mid-move
    Frames(15);
    ExpectNear(node->position(), {200, 60, 0});
}

TEST_F(TweenPresets, ANullNodeGivesAnEmptyTween) {
    // A missing node or target gives an empty handle, which can still be awaited: AsTask returns a
    // done task for it.
    EXPECT_FALSE(TweenExtensions::DoScale01(nullptr, scale).valid());
    EXPECT_FALSE(TweenExtensions::DOMoveInTargetLocalSpace(node, nullptr, {}, 1).valid());
}

} // namespace
