/*
 * Moves a scene node along linear and cubic paths and checks where it stands after a counted
 * number of frames. The fixture's loop advances a sixtieth of a second per frame, so 15 frames are
 * a quarter of a second. The point lists leave out the start: the path begins wherever the node
 * is, which is why a test places the node before it expects positions. One test samples the path
 * directly, without a tween.
 */
#include "TweenTestSupport.h"

#include "platform/math/Vector.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathTweens.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform::tween;
using platform::Vector3;
using platform::scene::Node;

// The fixture base is listed first, so its loop and scene are already built when this member
// creates the node.
struct PathTweens : tweentest::TweenFixture, testing::Test {
    Node* node = scene.CreateNode("Mover");
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quarter circle of radius 1 about the origin, from (1, 0) to (0, 1).
constexpr float kArc = 0.5522847f;
// One cubic segment takes three points: two handles, then the end. The start (1, 0) is missing
// here, so a test using this list must put the node there first.
const std::vector<Vector3> kQuarter = {{1, kArc, 0}, {kArc, 1, 0}, {0, 1, 0}};

TEST_F(PathTweens, LinearPathKeepsAnEvenSpeedAcrossSegmentsOfDifferentLengths) {
    node->setPosition({0, 0, 0});
    // 3 units along x, then 1 unit along y: at a quarter of the time the mover is 1 unit along.
    DOPath(node, {{3, 0, 0}, {3, 1, 0}}, 1.0f, {PathType::Linear, PathMode::Full3D, 10}).SetEase(Ease::Linear);
    Frames(15);
    // The whole path is 4 units long, so 15 of 60 frames cover 1 unit. Giving each segment half
    // the time would put the node at x = 1.5 instead.
    ExpectNear(node->position(), {1, 0, 0}, 2e-3f);
    Frames(30);
    ExpectNear(node->position(), {3, 0, 0}, 2e-3f);
    Frames(15);
    ExpectNear(node->position(), {3, 1, 0});
}

TEST_F(PathTweens, PathStartsWhereTheTargetIsAfterItsDelay) {
    node->setPosition({0, 0, 0});
    DOPath(node, {{10, 0, 0}}, 0.5f, {PathType::Linear}).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    // Frame 15 is halfway through the 30-frame delay. The path must pick up this position, not the
    // one the node had when the tween was made.
    node->setPosition({6, 0, 0});
    Frames(30);
    // 15 of the 30 moving frames have passed, so the node is halfway from 6 to 10. A start read
    // too early would give 5.
    ExpectNear(node->position(), {8, 0, 0}, 0.1f);
    Frames(15);
    ExpectNear(node->position(), {10, 0, 0});
}

TEST_F(PathTweens, BezierPathFollowsTheCurveAndEndsOnItsLastPoint) {
    node->setPosition({1, 0, 0});
    DOPath(node, kQuarter, 1.0f, {PathType::CubicBezier, PathMode::Full3D, 50}).SetEase(Ease::Linear);
    for (int frame = 0; frame < 60; frame += 6) {
        Frames(6);
        const Vector3 p = node->position();
        // Distance from the origin stays at 1 on the arc; a node cutting straight across to the
        // end point would drop to about 0.71 midway.
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 1.0f, 1e-3f) << "frame " << frame;
    }
    ExpectNear(node->position(), {0, 1, 0});
}

TEST_F(PathTweens, BezierMidTimeIsMidLengthNotMidParameter) {
    // A segment whose handles crowd its start: half the parameter is far from half the length.
    const std::vector<Vector3> skewed = {{0, 0, 0}, {0.1f, 0, 0}, {4, 0, 0}};
    SampledPath path({0, 0, 0}, skewed, PathType::CubicBezier, 50);
    // At parameter 0.5 the cubic gives x = 0.375 * 0.1 + 0.125 * 4, about 0.54, while half of the
    // length is 2.
    ExpectNear(path.PointAt(0.5f), {2, 0, 0}, 0.02f);
    ExpectNear(path.PointAt(0), {0, 0, 0});
    ExpectNear(path.PointAt(1), {4, 0, 0});
}

TEST_F(PathTweens, SidescrollerKeepsZAndFacesAheadOnTheCurve) {
    node->setPosition({1, 0, 5});
    DOPath(node, kQuarter, 1.0f, {PathType::CubicBezier, PathMode::Sidescroller2D, 50, 0.01f}).SetEase(Ease::Linear);
    // One frame covers 1.5 of the arc's 90 degrees, so the heading is already slightly past 90 and
    // the tolerance has to allow for it.
    Frames(1);
    // Leaving (1, 0) anticlockwise the heading is straight up.
    EXPECT_NEAR(node->rotation(), 90.0f, 2.0f);
    Frames(29);
    // The path points have z = 0, so a path that wrote z would have pulled the node away from 5.
    EXPECT_NEAR(node->position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(node->rotation(), 135.0f, 2.0f);
    Frames(30);
    ExpectNear(node->position(), {0, 1, 5});
    EXPECT_NEAR(node->rotation(), 180.0f, 2.0f);
}

TEST_F(PathTweens, FullThreeDimensionsMoveZAndDoNotTurn) {
    node->setPosition({0, 0, 0});
    DOPath(node, {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 0.5f, {PathType::CubicBezier, PathMode::Full3D, 10, 0.01f});
    Frames(30);
    ExpectNear(node->position(), {0, 0, 3});
    EXPECT_FLOAT_EQ(node->rotation(), 0.0f);
}

TEST_F(PathTweens, PathsWithoutAWholeSegmentAreRefused) {
    EXPECT_FALSE(DOPath(node, {}, 1.0f, {PathType::Linear}));
    // Two points cannot fill a cubic segment, which needs three.
    EXPECT_FALSE(DOPath(node, {{1, 0, 0}, {2, 0, 0}}, 1.0f, {PathType::CubicBezier}));
    // A trailing incomplete three is dropped: the path ends on the last whole segment.
    node->setPosition({1, 0, 0});
    std::vector<Vector3> extra = kQuarter;
    extra.push_back({9, 9, 9});
    ASSERT_TRUE(DOPath(node, extra, 0.5f, {PathType::CubicBezier}));
    Frames(30);
    ExpectNear(node->position(), {0, 1, 0});
}

TEST_F(PathTweens, EaseShapesProgressAlongThePath) {
    node->setPosition({0, 0, 0});
    Tween tween = DOPath(node, {{10, 0, 0}}, 1.0f, {PathType::Linear}).SetEase(Ease::InQuad);
    Frames(30);
    // InQuad squares the time: 0.5 * 0.5 = 0.25 of the 10 units.
    ExpectNear(node->position(), {2.5f, 0, 0}, 0.05f);
    Frames(30);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(PathTweens, DiesQuietlyWithItsNode) {
    node->setPosition({0, 0, 0});
    bool completed = false;
    DOPath(node, {{10, 0, 0}}, 1.0f, {PathType::Linear}).OnComplete([&] { completed = true; });
    Frames(10);
    platform::scene::Object::Destroy(node);
    // Long enough for the tween to have finished had it outlived the node, so a late completion
    // would show.
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

} // namespace
