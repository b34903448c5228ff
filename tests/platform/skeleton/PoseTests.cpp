/*
 * Checks how poses are made and combined: bone transforms through the parent chain, keys sampled
 * at given times, easing curves, rotation blending and the choice of attachment by skin. Most
 * tests load the arm skeleton, fill a pose either by hand or from an animation, and compare the
 * result with numbers that can be worked out on paper. World transforms have to be updated after
 * the bones are written and before they are read. Sampling writes only what the animation keys, so
 * a pose is set to the setup pose first.
 */
#include "SkeletonFixture.h"

#include "platform/skeleton/Curve.h"
#include "platform/skeleton/Pose.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using namespace platform::skeleton;

namespace {

constexpr float kEps = 1e-4f;

// One set of local bone poses and the world result expected for the lower bone. Bone values are
// given as x, y, rotation, scale x and scale y, and those left out keep their defaults.
struct WorldCase {
    const char* what;
    BonePose root, upper, lower;
    Vector2 lowerPosition;
    float lowerRotation;
    Vector2 lowerTipDirection; // where the lower bone's x axis points
};

} // namespace

TEST(SkeletonPose, ChildBonesFollowTheirParentsTransform) {
    auto data = skeletontest::LoadArm();
    Skeleton skeleton(data);
    const int lower = skeleton.FindBone("lower");
    ASSERT_GE(lower, 0);
    // Setup: upper at (0,10), lower 5 along upper's x axis.
    const WorldCase cases[] = {
        {"setup pose", {}, {0, 10}, {5, 0}, {5, 10}, 0, {1, 0}},
        {"parent rotated", {}, {0, 10, 90}, {5, 0}, {0, 15}, 90, {0, 1}},
        {"parent scaled stretches the offset", {}, {0, 10, 90, 2, 1}, {5, 0}, {0, 20}, 90, {0, 1}},
        {"rotations add up", {}, {0, 10, 90}, {5, 0, 90}, {0, 15}, 180, {-1, 0}},
        {"mirrored root", {0, 0, 0, -1, 1}, {0, 10}, {5, 0}, {-5, 10}, 180, {-1, 0}},
        {"translated root", {3, -2}, {0, 10}, {5, 0}, {8, 8}, 0, {1, 0}},
    };
    for (const WorldCase& c : cases) {
        skeleton.pose().bones = {c.root, c.upper, c.lower};
        // The bones were written directly, so the world matrices must be rebuilt before BoneWorld
        // is read.
        skeleton.UpdateWorldTransform();
        const Affine2D& m = skeleton.BoneWorld(static_cast<size_t>(lower));
        EXPECT_NEAR(m.tx, c.lowerPosition.x, kEps) << c.what;
        EXPECT_NEAR(m.ty, c.lowerPosition.y, kEps) << c.what;
        // Normalizing removes the parent's scale, which would otherwise give an axis of length 2
        // in the scaled case.
        const Vector2 axis = m.TransformVector({1, 0}).Normalized();
        EXPECT_NEAR(axis.x, c.lowerTipDirection.x, kEps) << c.what;
        EXPECT_NEAR(axis.y, c.lowerTipDirection.y, kEps) << c.what;
        const float rot = m.RotationDegrees();
        // Cosines make 180 and -180 compare equal. They cannot tell 90 from -90, but the direction
        // check above does.
        EXPECT_NEAR(std::cos(rot * 3.14159265f / 180), std::cos(c.lowerRotation * 3.14159265f / 180), kEps) << c.what;
    }
}

TEST(SkeletonPose, KeysInterpolateAtExactTimes) {
    auto data = skeletontest::LoadArm();
    const Animation& curves = *data->FindAnimation("curves");
    const int fist = data->FindAttachmentName("fist");
    const int lowerArm = data->FindAttachmentName("lowerArm");
    struct Case {
        float time;
        float x, y;        // translate keys (setup y of 10 added)
        float rotation;    // rotate keys: 30 at 1 s, 90 at 3 s
        float sx, sy;      // scale keys: (1,1) at 0, (3,0.5) at 2
        int attachment;
    };
    // The channels are sampled independently. At 0.5 s, a quarter of the way to the scale key at 2
    // s, the scale is 1 + 2 * 0.25 = 1.5 by 1 - 0.5 * 0.25 = 0.875. At 1.5 s the rotation is 30 +
    // 60 * 0.25 = 45.
    const Case cases[] = {
        {0.0f, 0, 10, 30, 1, 1, lowerArm},     // before the first rotate key: its value holds
        {0.5f, 5, 20, 30, 1.5f, 0.875f, lowerArm},
        {1.0f, 10, 30, 30, 2, 0.75f, lowerArm},
        {1.5f, 10, 30, 45, 2.5f, 0.625f, lowerArm}, // stepped key holds until the next
        {1.999f, 10, 30, 59.97f, 2.999f, 0.50025f, lowerArm},
        {2.0f, 20, 30, 60, 3, 0.5f, fist},
        {3.0f, 30, 30, 90, 3, 0.5f, -1}, // symmetric ease is half way at half time; null hides
        {4.0f, 40, 30, 90, 3, 0.5f, -1},
        {9.0f, 40, 30, 90, 3, 0.5f, -1},  // after the last key: its value holds
    };
    for (const Case& c : cases) {
        Pose pose;
        // Each case starts from the setup pose, so no value sampled at an earlier time can leak
        // into the next one.
        pose.SetToSetup(*data);
        curves.Apply(*data, c.time, pose);
        const BonePose& upper = pose.bones[1];
        EXPECT_NEAR(upper.x, c.x, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(upper.y, c.y, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(upper.rotation, c.rotation, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(upper.scaleX, c.sx, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(upper.scaleY, c.sy, 1e-3f) << "t=" << c.time;
        EXPECT_EQ(pose.slots[1].attachment, c.attachment) << "t=" << c.time;
        // Untouched by the animation: the lower bone keeps its setup pose.
        EXPECT_FLOAT_EQ(pose.bones[2].x, 5) << "t=" << c.time;
    }
}

TEST(SkeletonPose, BezierEasesAndColourKeysBlend) {
    auto data = skeletontest::LoadArm();
    const Animation& curves = *data->FindAnimation("curves");
    Pose pose;
    pose.SetToSetup(*data);
    curves.Apply(*data, 2.5f, pose);
    // An ease-in-out lags behind linear (25) in its first half.
    EXPECT_GT(pose.bones[1].x, 20.0f);
    EXPECT_LT(pose.bones[1].x, 25.0f);

    curves.Apply(*data, 1.0f, pose);
    const Color c = pose.slots[1].color;
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    // Alpha is half way between 1 and 128/255, about 0.751.
    EXPECT_NEAR(c.a, (1.0f + 128.0f / 255.0f) / 2, 1e-3f);
}

TEST(SkeletonPose, CurveShapes) {
    // A stepped curve stays at the old key until the interval is complete, then jumps to the new
    // one.
    EXPECT_FLOAT_EQ(Curve::Stepped().Apply(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(Curve::Stepped().Apply(1.0f), 1.0f);
    // Handles at one and two thirds on the diagonal make the curve a straight line, so the output
    // must equal the input. This tests the solver rather than the shape.
    const Curve linearBezier = Curve::Bezier(1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3);
    for (float t : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(linearBezier.Apply(t), t, 1e-4f);
    const Curve easeOut = Curve::Bezier(0, 0.6f, 0.4f, 1);
    EXPECT_GT(easeOut.Apply(0.25f), 0.25f);
    EXPECT_NEAR(easeOut.Apply(0), 0, 1e-5f);
    EXPECT_NEAR(easeOut.Apply(1), 1, 1e-5f);
}

TEST(SkeletonPose, MixingRotationsTakesTheShortWay) {
    Pose a, b, out;
    a.bones = {{0, 0, 350}};
    b.bones = {{0, 0, 10}};
    // The short way from 350 to 10 is 20 degrees through 0, so the middle is 0. A plain average
    // would give 180, the opposite direction.
    Pose::Blend(a, b, 0.5f, out);
    // Taking the remainder lets both 0 and 360 pass as the same angle.
    EXPECT_NEAR(std::fmod(out.bones[0].rotation + 360, 360), 0, 1e-3f);
}

TEST(SkeletonPose, SkinsFallBackToTheDefaultSkin) {
    auto data = skeletontest::LoadArm();
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetAttachment("lower", "fist"));
    EXPECT_EQ(skeleton.GetAttachment(1)->sprite, "dot");
    // The slot keeps its attachment name, and only the sprite found for that name changes with the
    // skin, from dot to glove.
    ASSERT_TRUE(skeleton.SetSkin("gloved"));
    EXPECT_EQ(skeleton.GetAttachment(1)->sprite, "glove");
    // The gloved skin has nothing for the upper slot: the default one's shows.
    EXPECT_EQ(skeleton.GetAttachment(0)->sprite, "bar");
    // An unknown skin is refused and the current one stays in use.
    EXPECT_FALSE(skeleton.SetSkin("furry"));
    EXPECT_EQ(skeleton.skin()->name, "gloved");
    ASSERT_TRUE(skeleton.SetAttachment("lower", ""));
    EXPECT_EQ(skeleton.GetAttachment(1), nullptr);
}
