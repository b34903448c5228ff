/*
 * Checks how the reward widgets move by stepping a frame loop to chosen moments and comparing
 * scale, position, rotation and alpha with values worked out from the easing functions. The
 * fixtures share one world and one StepTo clock, and build the node under test in SetUp or Make.
 * The padlock and flash tests follow tween sequences, and the one-shot tests follow a skeleton
 * animation and the task that waits for it. The shine tests work on material values and the loop's
 * time, and one of them is plain arithmetic with no world at all.
 */
#include "../widgets/WidgetWorld.h"

#include "ui/rewards/AnimatedLockView.h"
#include "ui/rewards/ButtonFlash.h"
#include "ui/rewards/ButtonShine.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/Renderer.h"
#include "ui/rewards/OneShotAnimation.h"
#include "ui/rewards/RewardWidgetComponents.h"

#include "platform/render/MaterialParams.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace widgettest;
using namespace Orchardy::Scripts::UI;
using platform::tween::Ease;
using platform::tween::EvaluateEase;

// Every key time below is a whole number of these frames.
constexpr float kStep = 0.005f;

struct AnimatedWidgetsTest : ::testing::Test {
    // Runs once world is built and before a derived fixture's SetUp, which spawns JSON that names
    // these component types.
    AnimatedWidgetsTest() { RegisterRewardWidgetComponents(world.components); }
    // Steps the loop on until `seconds` have passed since the test began.
    void StepTo(float seconds) {
        // Works from the absolute frame number, so rounding does not build up over several calls:
        // 0.12 s is frame 24 and 0.21 s is frame 42, which leaves 18 to run. An earlier time would
        // give a negative count, so times must not go back within a test.
        const int frames = static_cast<int>(std::lround(seconds / kStep)) - stepped;
        world.Step(frames, kStep);
        stepped += frames;
    }
    WidgetWorld world;
    // Counts the frames run by StepTo alone. Frames stepped directly through world are not
    // included, and a later StepTo would end that much further on.
    int stepped = 0;
};

// ---- the padlock

class AnimatedLockTest : public AnimatedWidgetsTest {
protected:
    void SetUp() override {
        node = world.Spawn(R"({"name": "Lock", "components": [
            {"type": "RectTransform", "anchoredPosition": [40, 300], "sizeDelta": [100, 120]},
            {"type": "CanvasGroup"}, {"type": "AnimatedLockView", "lockerHand": "Shackle"}],
          "children": [{"name": "Shackle", "components": [{"type": "RectTransform"}]}]})"_json);
        ASSERT_NE(node, nullptr);
        lock = node->GetComponent<AnimatedLockView>();
        group = node->GetComponent<platform::ui::CanvasGroup>();
        hand = node->Find("Shackle");
        // A resting angle other than zero shows whether the shackle returns to the angle it had or
        // is merely reset to 0. It is set before the first Show or Hide.
        hand->setLocalRotation(5);
        rest = node->localPosition();
    }

    void ExpectRestPose() const {
        EXPECT_NEAR(node->localPosition().x, rest.x, 1e-4f);
        EXPECT_NEAR(node->localPosition().y, rest.y, 1e-4f);
        EXPECT_FLOAT_EQ(node->localScale().x, 1);
        EXPECT_FLOAT_EQ(node->localRotation(), 0);
        EXPECT_FLOAT_EQ(hand->localRotation(), 5);
        EXPECT_FLOAT_EQ(group->alpha, 1);
    }

    platform::scene::Node* node = nullptr;
    platform::scene::Node* hand = nullptr;
    AnimatedLockView* lock = nullptr;
    platform::ui::CanvasGroup* group = nullptr;
    platform::Vector3 rest;
};

// The checks sit on the unlock's key times: the pop peaks at 0.12 s, the jump takes 0.18 s up to
// 0.30 s, and the fall takes 0.35 s up to 0.65 s. The halfway points are therefore 0.12 + 0.09 =
// 0.21 and 0.30 + 0.175 = 0.475.
TEST_F(AnimatedLockTest, HidingAShownLockPopsJumpsFallsAndEndsHiddenInItsRestPose) {
    lock->Show();
    lock->Hide();
    EXPECT_TRUE(node->activeSelf()) << "the unlock plays on the visible lock";
    ASSERT_TRUE(lock->sequence().IsActive());

    StepTo(0.12f);  // the pop has peaked
    EXPECT_NEAR(node->localScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(node->localPosition().y, rest.y, 1e-4f);

    StepTo(0.21f);  // half the jump
    // OutQuad is at 0.75 by half time, so the lock is 18.75 above its rest and turned by 15
    // degrees.
    EXPECT_NEAR(node->localPosition().y, rest.y + 25 * EvaluateEase(Ease::OutQuad, 0.5f), 1e-3f);
    EXPECT_NEAR(node->localRotation(), 20 * EvaluateEase(Ease::OutQuad, 0.5f), 1e-3f);
    // The shackle turns from 5 to -20 with an easing that overshoots. With the usual overshoot of
    // 1.70158 it is at about 1.088 here, so the shackle stands near -22, already beyond its final
    // angle.
    EXPECT_NEAR(hand->localRotation(), 5 + (-20 - 5) * EvaluateEase(Ease::OutBack, 0.5f), 1e-3f);

    StepTo(0.30f);  // top of the jump, shackle open
    EXPECT_NEAR(node->localPosition().y, rest.y + 25, 1e-3f);
    EXPECT_NEAR(node->localRotation(), 20, 1e-3f);
    EXPECT_NEAR(hand->localRotation(), -20, 1e-3f);
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
    EXPECT_NEAR(node->localScale().x, 1.2f, 1e-4f) << "the pop scale holds through the jump";

    StepTo(0.475f);  // half the fall, accelerating
    // InQuad is at 0.25 by half time: the height is 25 - 145 * 0.25 = -11.25 from rest, the
    // rotation 20 - 55 * 0.25 = 6.25, and the alpha 0.75.
    const float fall = EvaluateEase(Ease::InQuad, 0.5f);
    EXPECT_NEAR(node->localPosition().y, rest.y + 25 + (-120 - 25) * fall, 1e-3f);
    EXPECT_NEAR(node->localRotation(), 20 + (-35 - 20) * fall, 1e-3f);
    EXPECT_NEAR(group->alpha, 1 - fall, 1e-4f);
    EXPECT_TRUE(node->activeSelf());

    // Two frames after the fall's end at 0.65 s. The pose is restored as the lock hides, so the
    // next Show starts from a whole lock.
    StepTo(0.66f);
    EXPECT_FALSE(node->activeSelf()) << "hidden once the fall ends";
    EXPECT_FALSE(lock->sequence().IsActive());
    ExpectRestPose();
}

TEST_F(AnimatedLockTest, ShowingDuringTheUnlockStopsItAndRestoresThePose) {
    lock->Show();
    lock->Hide();
    StepTo(0.4f);
    // 0.4 s lies inside the fall, which starts at 0.30 s. The fade must have begun, or the restore
    // checked below would prove nothing.
    ASSERT_LT(group->alpha, 1);
    lock->Show();
    EXPECT_FALSE(lock->sequence().IsActive());
    ExpectRestPose();
    // Far beyond 0.65 s, when the stopped unlock would have hidden the node.
    StepTo(1.5f);
    EXPECT_TRUE(node->activeSelf()) << "the killed unlock does not hide the lock later";
    ExpectRestPose();
    lock->Hide();
    EXPECT_TRUE(lock->sequence().IsActive()) << "a lock shown again unlocks again";
}

TEST_F(AnimatedLockTest, HidingALockThatWasNeverShownHidesAtOnce) {
    lock->Hide();
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(lock->sequence().IsActive());
    // Once unlocked, a second Hide finds no show either and does not replay.
    lock->Show();
    lock->Hide();
    // No frame passes between the two calls, so this one meets an unlock that has just begun, and
    // the node must be inactive and back in its pose straight away.
    lock->Hide();
    EXPECT_FALSE(node->activeSelf());
    ExpectRestPose();
}

TEST_F(AnimatedLockTest, HideAsyncEndsWithTheUnlockOrAtOnce) {
    task::Task<void> quick = lock->HideAsync();
    EXPECT_TRUE(quick.IsCompletedSuccessfully()) << "nothing to play";

    lock->Show();
    task::Task<void> unlock = lock->HideAsync();
    // The unlock ends at 0.65 s, so 0.6 s falls just before its end and 0.7 s just after.
    StepTo(0.6f);
    EXPECT_FALSE(unlock.IsCompleted());
    StepTo(0.7f);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());

    lock->Show();
    task::Task<void> interrupted = lock->HideAsync();
    world.Step(3, kStep);
    lock->Show();
    // One frame is allowed for the wait to notice that its unlock was stopped. The task then
    // completes normally instead of as cancelled, so a caller awaiting it simply carries on.
    world.Step(1, kStep);
    EXPECT_TRUE(interrupted.IsCompletedSuccessfully()) << "a show ends the wait quietly";
}

// Hide plays the unlock only after a Show, while PlayUnlock asks for no Show and looks at the
// node's active state. On an inactive node it does nothing.
TEST_F(AnimatedLockTest, PlayUnlockNeedsTheLockActiveByItself) {
    node->SetActive(false);
    lock->PlayUnlock();
    EXPECT_FALSE(lock->sequence().IsActive());
    node->SetActive(true);
    lock->PlayUnlock();
    EXPECT_TRUE(lock->sequence().IsActive()) << "no Show needed";
    StepTo(0.7f);
    EXPECT_FALSE(node->activeSelf());
    ExpectRestPose();
}

// ---- the press flash

class ButtonFlashTest : public AnimatedWidgetsTest {
protected:
    void SetUp() override {
        // The glow is tinted instead of white, so a test can tell that Play changes its alpha and
        // leaves its colour alone.
        node = world.Spawn(R"({"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}],
          "children": [{"name": "Glow", "components": [
            {"type": "RectTransform"}, {"type": "Image", "color": "#FFE680"}]}]})"_json);
        ASSERT_NE(node, nullptr);
        glow = node->Find("Glow")->GetComponent<platform::ui::Image>();
    }
    platform::scene::Node* node = nullptr;
    platform::ui::Image* glow = nullptr;
};

TEST_F(ButtonFlashTest, PopsAndFlaresAtItsFixedTimes) {
    // Starts away from scale 1 so that the reset made by Play can be seen before any frame has
    // run.
    node->setLocalScale({0.8f, 0.8f, 1});
    // The last argument is the node whose life the flash is tied to; here it is the button itself.
    platform::tween::Sequence flash = ButtonFlash::Play(node, glow, node);
    bool completed = false;
    flash.OnComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(node->localScale().x, 1) << "reset first";
    EXPECT_FLOAT_EQ(glow->color().a, 0);
    EXPECT_FLOAT_EQ(glow->color().g, 0xE6 / 255.0f) << "the glow keeps its colour";

    struct Key { float at, scale, alpha; };
    // The settle runs 0.25 s from 0.135 s, so 0.235 s is 0.4 of the way. OutBack with overshoot
    // 2.75 gives 1.18 there, and 1.1625 - 0.1625 * 1.18 is about 0.971, below the rest scale of 1.
    const float settle = [](float t) { return 1.1625f + (1 - 1.1625f) * EvaluateEase(Ease::OutBack, t, 2.75f); }(0.4f);
    // Two tracks overlap. The scale pops until 0.135 s and settles until 0.385 s. The glow starts
    // at 0.035 s, rises for 0.1 s, holds until 0.235 s and fades over 0.33 s to end at 0.565 s,
    // which is why the fade is 0.15 / 0.33 through when the scale has settled.
    const Key keys[] = {
        {0.035f, 1 + 0.1625f * EvaluateEase(Ease::OutCubic, 0.035f / 0.135f), 0},           // the glow starts
        {0.085f, 1 + 0.1625f * EvaluateEase(Ease::OutCubic, 0.085f / 0.135f),
         0.75f * EvaluateEase(Ease::OutCubic, 0.5f)},
        {0.135f, 1.1625f, 0.75f},                                                            // pop and glow peak
        {0.235f, settle, 0.75f},                                                              // hold ends
        {0.385f, 1, 0.75f * (1 - EvaluateEase(Ease::OutSine, 0.15f / 0.33f))},                // settled
        {0.565f, 1, 0},
    };
    for (const Key& key : keys) {
        StepTo(key.at);
        EXPECT_NEAR(node->localScale().x, key.scale, 2e-3f) << key.at;
        EXPECT_NEAR(glow->color().a, key.alpha, 2e-3f) << key.at;
    }
    EXPECT_LT(settle, 1) << "the settle springs back past the rest scale";
    world.Step(2, kStep);
    EXPECT_TRUE(completed) << "the caller's hook runs at the end";
}

TEST_F(ButtonFlashTest, DiesWithItsLink) {
    platform::scene::Node* link = world.scene.CreateNode("Owner");
    platform::tween::Sequence flash = ButtonFlash::Play(node, glow, link);
    StepTo(0.1f);
    // The button and its glow are still alive; only the separate link node goes, 0.1 s into the
    // flash.
    platform::scene::Object::DestroyImmediate(link);
    world.Step(1, kStep);
    EXPECT_FALSE(flash.IsActive());
    // Neither active nor complete: the sequence was killed on the way and did not run to its end.
    EXPECT_FALSE(flash.IsComplete());
}

// ---- the shine sweep

TEST_F(AnimatedWidgetsTest, ShineSweepRealignsItsTimeScaleOnlyAfterTheFirstSecond) {
    const uint16_t scale = ButtonShine::TimeScaleId(), enabled = ButtonShine::EnabledId();
    platform::render::MaterialParams material;
    material.Set(scale, 1.35f);
    material.Set(enabled, 0);

    ButtonShine::StartSweep(material, &world.loop);
    EXPECT_FLOAT_EQ(material.Get(scale, -1), 1.35f) << "at shader time 0";
    EXPECT_FLOAT_EQ(material.Get(enabled, -1), 1);
    ButtonShine::Stop(material);
    EXPECT_FLOAT_EQ(material.Get(enabled, -1), 0);

    // The first second is counted inclusively, so at exactly 1.0 s the scale is still left as it
    // was.
    world.Step(4, 0.25f);  // exactly one second: still the first
    ButtonShine::StartSweep(material, &world.loop);
    EXPECT_FLOAT_EQ(material.Get(scale, -1), 1.35f);

    world.Step(4, 0.25f);  // two seconds: 2 x 1.35 - 0.2 = 2.5, a half, goes to the even 2
    ButtonShine::StartSweep(material, &world.loop);
    // With the cycle rounded to 2, the new scale is (2 + 0.2) / 2 = 1.1.
    EXPECT_FLOAT_EQ(material.Get(scale, -1), 1.1f);
    EXPECT_FLOAT_EQ(material.Get(enabled, -1), 1);
}

TEST_F(AnimatedWidgetsTest, ShineSweepOfAnImagesMaterialStartsAtTheSweepsStartAndCrosses) {
    auto material = platform::render::MaterialInstance::Create("UI/ShineSweep");
    material->SetFloat(ButtonShine::TimeScaleId(), 0.7f);
    // Past the first second, so the scale is realigned: 3.25 * 0.7 - 0.2 = 2.075 rounds to 2, and
    // 2.2 / 3.25 is about 0.677.
    world.Step(13, 0.25f); // 3.25 s of shader time
    const float t = static_cast<float>(world.loop.time());
    ButtonShine::StartSweep(*material, &world.loop);
    EXPECT_FLOAT_EQ(material->GetFloat(ButtonShine::EnabledId()), 1);
    const float s = material->GetFloat(ButtonShine::TimeScaleId());
    EXPECT_NEAR(platform::render::SweepLocation(t, s), 0, 1e-4f) << "the band starts off the picture now";
    // Half the sweep later (0.3 of a cycle) it crosses the middle, and after it is off again.
    EXPECT_NEAR(platform::render::SweepLocation(t + 0.3f / s, s), 0.5f, 1e-3f);
    // Dividing by s turns a share of a cycle into seconds. The sweep covers 0.2 to 0.8 of the
    // cycle, and 0.2 + 0.7 = 0.9 lies beyond it, so the location stays at 1.
    EXPECT_FLOAT_EQ(platform::render::SweepLocation(t + 0.7f / s, s), 1);
    ButtonShine::Stop(*material);
    EXPECT_FLOAT_EQ(material->GetFloat(ButtonShine::EnabledId()), 0);
    auto plain = platform::render::MaterialInstance::Create("Sprites/Default");
    ButtonShine::StartSweep(*plain, &world.loop); // logs: no switch to turn on
    // Starting a sweep on a material without the switch must not add the property to it.
    EXPECT_FALSE(plain->HasProperty(ButtonShine::EnabledId()));
}

TEST(ButtonShineTest, AlignedTimeScalePutsThePhaseAtTheSweepStartOfTheNearestCycle) {
    struct Case { float t, s, expected; };
    // The expected value is (n + 0.2) / t, where n is t * s - 0.2 rounded to the nearest whole
    // number, with halves going to the even one. The time is a divisor, so the cases use times
    // above zero.
    const Case cases[] = {
        {2, 1.35f, 2.2f / 2},   // phase 2.5 -> 2 (even)
        {2, 1.85f, 4.2f / 2},   // phase 3.5 -> 4 (even)
        {3, 1.1f, 3.2f / 3},    // phase 3.1 -> 3
        {3, 1.3f, 4.2f / 3},    // phase 3.7 -> 4
        {5, 0.0f, 0.2f / 5},    // no scale yet: phase -0.2 -> 0
    };
    for (const Case& c : cases) {
        const float aligned = ButtonShine::AlignedTimeScale(c.t, c.s);
        EXPECT_FLOAT_EQ(aligned, c.expected) << c.t << " " << c.s;
        // Takes the start offset off again, which tests the alignment itself without relying on
        // the table's expected values.
        const float phase = c.t * aligned - ButtonShine::_SWEEP_START;
        EXPECT_NEAR(phase, std::round(phase), 1e-5f) << "a whole number of cycles past the start";
    }
}

// ---- the one-shot animation

class OneShotAnimationTest : public AnimatedWidgetsTest {
protected:
    // One test counts log lines, so lines left by earlier tests have to be dropped first.
    void SetUp() override { platform::Log::ClearRecent(); }

    // A node with the component; with a skeleton child "Rig" playing "pop" (0.5 s) when asked.
    OneShotAnimation* Make(bool withRig) {
        node = world.scene.CreateNode("Burst");
        if (withRig) {
            auto loaded = platform::skeleton::SkeletonJson::Parse(R"({
                "name": "burst", "bones": [{"name": "root"}], "slots": [], "skins": [],
                "animations": [{"name": "pop", "duration": 0.5}, {"name": "idle", "duration": 2}]})",
                                                                  "burst.json");
            EXPECT_TRUE(loaded.data);
            // The child's name matches the "animator" setting below, and the child exists before
            // the component is added, so the name can be resolved. Without the rig the same
            // setting finds nothing.
            rig = node->CreateChild("Rig")->AddComponent<platform::skeleton::SkeletonAnimation>();
            rig->player().Initialize(loaded.data, nullptr, nullptr);
            // A looping "idle" is already on the track, so finding "pop" there later proves that
            // Animate switched it.
            rig->state()->SetAnimation(0, "idle", true);
        }
        const auto json = nlohmann::json{{"animator", "Rig"}, {"animationStateName", "pop"}};
        platform::scene::ComponentSettings settings(json, "Burst", nullptr);
        return node->AddComponent<OneShotAnimation>(settings);
    }

    platform::scene::Node* node = nullptr;
    platform::skeleton::SkeletonAnimation* rig = nullptr;
};

TEST_F(OneShotAnimationTest, PlaysTheStateAndEndsWhenItsNormalizedTimeReachesOne) {
    OneShotAnimation* burst = Make(true);
    task::Task<void> played = burst->Animate();
    ASSERT_NE(rig->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(rig->state()->GetCurrent(0)->animation().name, "pop");
    StepTo(0.25f);
    // 0.25 s into an animation of 0.5 s.
    EXPECT_NEAR(burst->NormalizedTime(), 0.5f, 1e-4f);
    StepTo(0.49f);
    EXPECT_FALSE(played.IsCompleted());
    // Allows two frames past the animation's end for the wait to see that the time has reached
    // one.
    StepTo(0.5f + 2 * kStep);
    EXPECT_TRUE(played.IsCompletedSuccessfully());
}

TEST_F(OneShotAnimationTest, DestroyingTheObjectEndsTheWaitQuietly) {
    OneShotAnimation* burst = Make(true);
    task::Task<void> played = burst->Animate();
    StepTo(0.1f);
    // Takes the component and its rig away while the wait is running. The test still holds the
    // task, so its outcome can be read one frame later.
    platform::scene::Object::DestroyImmediate(node);
    world.Step(1, kStep);
    EXPECT_TRUE(played.IsCompletedSuccessfully()) << "neither canceled nor failed";
}

TEST_F(OneShotAnimationTest, WithoutAnAnimatorLogsAndEndsAtOnce) {
    OneShotAnimation* burst = Make(false);
    task::Task<void> played = burst->Animate();
    // Checked without stepping the loop: a caller awaiting the animation is not held up when there
    // is nothing to play.
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith("Animator is null, object was destroyed or not initialized properly"), 1);
}

} // namespace
