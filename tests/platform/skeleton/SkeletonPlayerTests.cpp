#include "SkeletonFixture.h"

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonPlayer.h"

#include <gtest/gtest.h>

using namespace platform::skeleton;

namespace {

void ExpectSamePose(const Skeleton& expected, const Skeleton& actual, const std::string& when) {
    const Pose& e = expected.pose();
    const Pose& a = actual.pose();
    ASSERT_EQ(e.bones.size(), a.bones.size());
    for (size_t i = 0; i < e.bones.size(); ++i) {
        SCOPED_TRACE(when + ", bone " + std::to_string(i));
        EXPECT_EQ(e.bones[i].x, a.bones[i].x);
        EXPECT_EQ(e.bones[i].y, a.bones[i].y);
        EXPECT_EQ(e.bones[i].rotation, a.bones[i].rotation);
        EXPECT_EQ(e.bones[i].scaleX, a.bones[i].scaleX);
        EXPECT_EQ(e.bones[i].scaleY, a.bones[i].scaleY);
        EXPECT_EQ(expected.BoneWorld(i).tx, actual.BoneWorld(i).tx);
        EXPECT_EQ(expected.BoneWorld(i).ty, actual.BoneWorld(i).ty);
        EXPECT_EQ(expected.BoneWorld(i).a, actual.BoneWorld(i).a);
    }
    ASSERT_EQ(e.slots.size(), a.slots.size());
    for (size_t i = 0; i < e.slots.size(); ++i) EXPECT_EQ(e.slots[i].attachment, a.slots[i].attachment) << when;
}

// A skeleton nobody looks at is posed only when next read; what it shows
// then must be what posing it at every step would have shown, through
// animation changes, mixes and a skin change made between steps.
TEST(SkeletonPlayer, PosedWhenReadShowsWhatPosingEveryStepShows) {
    SkeletonPlayer watched, unwatched;
    ASSERT_TRUE(watched.Initialize(skeletontest::LoadArm(), nullptr, nullptr));
    ASSERT_TRUE(unwatched.Initialize(skeletontest::LoadArm(), nullptr, nullptr));
    for (SkeletonPlayer* p : {&watched, &unwatched}) p->state()->SetAnimation(0, "curves", true);
    for (int frame = 1; frame <= 300; ++frame) {
        for (SkeletonPlayer* p : {&watched, &unwatched}) {
            if (frame == 90) p->state()->SetAnimation(0, "bend", false);
            if (frame == 150) p->state()->AddAnimation(0, "sweep", true, 0.2f);
            if (frame == 200) p->skeleton()->SetSkin("gloved");
            p->Step(1.0f / 60);
        }
        (void)watched.skeleton(); // posed at every step, as a drawn one is
        if (frame % 75 == 0) ExpectSamePose(*watched.skeleton(), *unwatched.skeleton(), "frame " + std::to_string(frame));
    }
}

// A change of animation after a step belongs to the next step: the pose a
// caller reads right after making it is still the stepped one.
TEST(SkeletonPlayer, AChangeAfterAStepShowsFromTheNextStep) {
    SkeletonPlayer changed, reference;
    ASSERT_TRUE(changed.Initialize(skeletontest::LoadArm(), nullptr, nullptr));
    ASSERT_TRUE(reference.Initialize(skeletontest::LoadArm(), nullptr, nullptr));
    for (SkeletonPlayer* p : {&changed, &reference}) {
        p->state()->SetAnimation(0, "right", true);
        p->Step(0.1f);
    }
    changed.state()->SetAnimation(0, "left", true);
    ExpectSamePose(*reference.skeleton(), *changed.skeleton(), "after the change");
    EXPECT_FLOAT_EQ(changed.skeleton()->pose().bones[1].x, 10);
    changed.Step(0.1f);
    EXPECT_FLOAT_EQ(changed.skeleton()->pose().bones[1].x, -10);
}

} // namespace
