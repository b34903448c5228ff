/*
 * Exercises the tower avatar animator and the familiar's variant of it in simulated time. Setup
 * starts an endless flow of idles; requests and acts are then put into that flow, and the tests
 * watch both the returned tasks and the recorded animation starts. The teleport tests build a rig
 * with two particle effects and check positions, scale and clean-up around the disappearing and
 * appearing halves. Many expectations rest on the durations in the shared rig, so changing a
 * length there can move the time windows used here.
 */
#include "tower/characters/CharactersWorld.h"

#include "tower/characters/FamiliarTowerCharacterAnimator.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/task/CancellationTokenSource.h"
#include "support/LogLines.h"

#include <algorithm>

namespace towertest {
namespace {

using Request = TowerAvatarAnimator::EAnimationRequestType;

// Needs the starts in time order, as they are recorded. With fewer than two starts it returns 1e9,
// which no "closer than" check accepts, so a missing animation cannot pass as a short gap.
float SmallestGap(const std::vector<float>& starts) {
    float gap = 1e9f;
    for (size_t i = 1; i < starts.size(); ++i) gap = std::min(gap, starts[i] - starts[i - 1]);
    return gap;
}

TEST(TowerAvatarAnimatorTest, AnIdleVariantRestsForTheCooldownWhileTheBaseIdleNeverDoes) {
    struct Case {
        float cooldown;
        bool wavesCloserThanTenSeconds;
    };
    // With a cooldown of 10 no two waves may start within 10 s of each other; with 0 at least one
    // pair must. The second case shows that the gap in the first comes from the cooldown and not
    // from the draw.
    for (const Case c : {Case{10, false}, Case{0, true}}) {
        SCOPED_TRACE(c.cooldown);
        CharactersWorld world;
        platform::scene::Node* node = world.scene.CreateNode("Hazel");
        auto* animator = world.AddAnimator(*node, {{"base", "", "", true}, {"wave", "", "", false}});
        // Set before Setup so that the very first idles already follow this case's cooldown.
        animator->_animationCooldown = c.cooldown;
        animator->Setup();
        // Four simulated minutes leave room for at most about 24 waves at a 10 s cooldown, well
        // above the five asked for below.
        world.Seconds(240);

        const std::vector<float> waves = world.StartsOf("wave");
        ASSERT_GE(waves.size(), 5u) << "the variant is drawn about every other time";
        EXPECT_EQ(SmallestGap(waves) < 10, c.wavesCloserThanTenSeconds) << SmallestGap(waves);
        // A hold lasts at most 6 s, so two base idles in a row start about that far apart; the
        // extra 0.1 s covers the frames spent on switching.
        EXPECT_LT(SmallestGap(world.StartsOf("base")), 6.1f) << "the base idle follows itself without rest";
    }
}

TEST(TowerAvatarAnimatorTest, ALoopingIdleIsHeldTwoToSixSecondsBetweenItsLeadInAndLeadOut) {
    CharactersWorld world;
    platform::scene::Node* node = world.scene.CreateNode("Tobin");
    auto* animator = world.AddAnimator(*node, {{"base", "sit_in", "sit_out", true}});
    animator->Setup();
    world.Seconds(90);

    const std::vector<std::string> names = world.Names();
    // One round takes at most 0.3 + 6 + 0.4 = 6.7 s, so 90 s hold at least 13 rounds of three
    // starts, comfortably over 30.
    ASSERT_GE(names.size(), 30u);
    // Steps through whole rounds; the bound leaves out a last round that the end of the run cut
    // short.
    for (size_t i = 0; i + 2 < names.size(); i += 3) {
        EXPECT_EQ(names[i], "sit_in") << i;
        EXPECT_EQ(names[i + 1], "base") << i;
        EXPECT_EQ(names[i + 2], "sit_out") << i;
    }
    const std::vector<float> holds = world.StartsOf("base"), outs = world.StartsOf("sit_out");
    float shortest = 1e9f, longest = 0;
    // Runs over the lead-outs because each one follows a hold, while the last hold may still lack
    // its lead-out.
    for (size_t i = 0; i < outs.size(); ++i) {
        const float held = outs[i] - holds[i];
        shortest = std::min(shortest, held);
        longest = std::max(longest, held);
    }
    // Starts are seen on whole frames, so the limits give way by one frame below and two above:
    // 1.99 to 6.02 s.
    EXPECT_GE(shortest, 2.0f - kFrame);
    EXPECT_LE(longest, 6.0f + 2 * kFrame);
    EXPECT_GT(longest - shortest, 1.0f) << "each hold is drawn anew";
}

TEST(TowerAvatarAnimatorTest, AnActCutsTheHeldIdleDropsWhatWasQueuedAndEndsWithItsAnimation) {
    CharactersWorld world;
    platform::scene::Node* node = world.scene.CreateNode("Willow");
    auto* animator = world.AddAnimator(*node, {{"base", "", "", true}});
    animator->Setup();
    // Half a second is inside the first hold, which lasts at least 2 s, so the requests below meet
    // an idle that is still held.
    world.Seconds(0.5f);
    ASSERT_EQ(world.StartsOf("base").size(), 1u);

    // Both requests wait behind the held idle. They are cancelled inside the PlayActAnimation call
    // itself, since no frame is stepped before the checks.
    task::Task<void> queuedA = animator->RequestAnimation(Request::Idle, 0, false);
    task::Task<void> queuedB = animator->RequestAnimation(Request::Idle, 0, false);
    task::Task<void> act = animator->PlayActAnimation("wave");
    EXPECT_TRUE(queuedA.IsCanceled()) << "a dropped request tells its waiter";
    EXPECT_TRUE(queuedB.IsCanceled());
    EXPECT_FALSE(act.IsCompleted());

    world.Frames(3);
    ASSERT_EQ(world.StartsOf("wave").size(), 1u) << "the act starts once the cut hold has stopped";
    const float waveAt = world.StartsOf("wave")[0];
    EXPECT_LT(waveAt, 0.55f);
    // Wave lasts 0.8 s. At 0.73 s after the request it must still be playing, and at 0.88 s it
    // must be over, even with the few frames the cut took.
    world.Seconds(0.7f);
    EXPECT_FALSE(act.IsCompleted());
    world.Seconds(0.15f);
    EXPECT_TRUE(act.IsCompletedSuccessfully());
    world.Frames(3);
    EXPECT_EQ(world.StartsOf("base").size(), 2u) << "idles again after the act";

    // Without a name PlayActAnimation falls back to `_act`. Bow lasts 0.6 s, so 0.7 s covers
    // cutting the new idle as well.
    animator->_act = "bow";
    task::Task<void> defaultAct = animator->PlayActAnimation();
    world.Seconds(0.7f);
    EXPECT_EQ(world.StartsOf("bow").size(), 1u);
    EXPECT_TRUE(defaultAct.IsCompletedSuccessfully());
}

TEST(TowerAvatarAnimatorTest, FailedCancelledAndMissingRequestsEndTheirWaitersAndTheFlowGoesOn) {
    CharactersWorld world;
    platform::scene::Node* node = world.scene.CreateNode("Bramble");
    // The second idle has no animation name on purpose: index 1 is the one that cannot be found
    // further down.
    auto* animator = world.AddAnimator(*node, {{"base", "", "", false}, {"", "", "", false}});
    animator->Setup();
    world.Frames(1);

    // With true as the last argument a request is dealt with inside three frames, far less than
    // the 1.0 s the base idle takes to play out.
    task::Task<void> walk = animator->RequestAnimation(Request::Walk, std::string("stroll"), true);
    world.Frames(3);
    EXPECT_TRUE(walk.IsFaulted()) << "a failed request completes with its failure";

    task::Task<void> missing = animator->PlayActAnimation("dance");
    world.Frames(3);
    // A missing act is logged but counts as done, so a caller waiting for it is not held up or
    // failed.
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_EQ(testsupport::LogLinesWith("Act animation 'dance' is not found in skeleton data of Bramble."), 1);

    task::Task<void> emptyIdle = animator->RequestAnimation(Request::Idle, 1, true);
    world.Frames(3);
    EXPECT_TRUE(emptyIdle.IsCompletedSuccessfully());
    // At least one line rather than exactly one, because the idle flow may draw the empty entry by
    // itself as well.
    EXPECT_GE(testsupport::LogLinesWith("Idle animation with index 1 is not set or not found in skeleton data."), 1);

    task::CancellationTokenSource caller;
    task::Task<void> cut = animator->PlayActAnimation("wave", caller.Token());
    // Ten frames put the cancellation 0.1 s into the 0.8 s wave, so it hits an act that is really
    // playing.
    world.Frames(10);
    caller.Cancel();
    world.Frames(2);
    EXPECT_TRUE(cut.IsCanceled());

    const size_t before = world.started.size();
    world.Seconds(3);
    // Asks for two or more new starts: a flow that played one last idle and then stopped would not
    // pass.
    EXPECT_GT(world.started.size(), before + 1) << "idles go on after every one of them";
}

TEST(TowerAvatarAnimatorTest, FlipTurnsOnlyTheSignOfTheSkeletonsWidth) {
    CharactersWorld world;
    platform::scene::Node* node = world.scene.CreateNode("Acorn");
    auto* animator = world.AddAnimator(*node, {{"base", "", "", true}});
    node->setLocalScale({1.5f, 1.25f, 1});
    animator->Flip(false);
    EXPECT_EQ(node->localScale(), (platform::Vector3{-1.5f, 1.25f, 1}));
    // The repeated call shows that the sign is set from the argument, not toggled, and that the
    // width of 1.5 keeps its size.
    animator->Flip(false);
    EXPECT_EQ(node->localScale(), (platform::Vector3{-1.5f, 1.25f, 1}));
    animator->Flip(true);
    EXPECT_EQ(node->localScale(), (platform::Vector3{1.5f, 1.25f, 1}));
}

// Plain pointers into the scene, which owns the nodes and components; they are of no use once the
// character is destroyed.
struct TeleportRig {
    platform::scene::Node* character;
    platform::scene::Node* body;
    platform::particles::ParticleSystem* out;
    platform::particles::ParticleSystem* in;
    TowerAvatarAnimator* animator;
};

// The avatar on "Body" under the character, its effects beside it.
TeleportRig MakeTeleportRig(CharactersWorld& world) {
    TeleportRig rig;
    rig.character = world.scene.CreateNode("Fern");
    rig.body = rig.character->CreateChild("Body");
    // A scale other than 1 lets the tests tell world offsets from local ones and a restored scale
    // from a reset to 1.
    rig.body->setLocalScale({1.5f, 1.5f, 1});
    platform::scene::Node* outNode = rig.body->CreateChild("Out");
    outNode->setLocalPosition({0, 0.5f, 0});
    platform::scene::Node* inNode = rig.body->CreateChild("In");
    inNode->setLocalPosition({0, 1, 0});
    rig.out = outNode->AddComponent<platform::particles::ParticleSystem>();
    rig.in = inNode->AddComponent<platform::particles::ParticleSystem>();
    rig.animator = world.AddAnimator(*rig.body, {{"base", "", "", true}});
    // The effects must be assigned before Setup, which detaches them from the body and switches
    // them off.
    rig.animator->_teleportOutFx = rig.out;
    rig.animator->_teleportInFx = rig.in;
    rig.animator->Setup();
    return rig;
}

TEST(TowerAvatarAnimatorTest, TeleportHalvesPlayTheirEffectsWhereTheCharacterIsAndAppearRestoresTheScale) {
    CharactersWorld world;
    TeleportRig rig = MakeTeleportRig(world);
    EXPECT_EQ(rig.out->node().parent(), nullptr) << "detached so they play where the character was";
    EXPECT_FALSE(rig.out->node().activeSelf());

    rig.character->setPosition({4, 2, 0});
    task::Task<void> disappear = rig.animator->PlayDisappear();
    // The local offset of 0.5 times the body's scale of 1.5 gives 0.75, added to the character's
    // height of 2. The In effect works out likewise as 1 * 1.5 = 1.5.
    EXPECT_EQ(rig.out->node().position(), (platform::Vector3{4, 2.75f, 0})) << "its offset is in the world, the body's scale included";
    EXPECT_TRUE(rig.out->node().activeSelf());
    // Brackets the length of the disappearing half: unfinished after 0.05 s, finished by 0.12 s.
    world.Seconds(0.05f);
    EXPECT_FALSE(disappear.IsCompleted());
    world.Seconds(0.07f);
    EXPECT_TRUE(disappear.IsCompletedSuccessfully());

    rig.character->setPosition({-3, 0, 0});
    task::Task<void> appear = rig.animator->PlayAppear();
    // The body shrinks to nothing within the call, before any frame, so it is never seen at full
    // size ahead of growing.
    EXPECT_EQ(rig.body->localScale(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(rig.in->node().position(), (platform::Vector3{-3, 1.5f, 0}));
    world.Frames(2);
    EXPECT_GT(rig.body->localScale().x, 0);
    EXPECT_LT(rig.body->localScale().x, 1.5f);
    world.Seconds(0.12f);
    EXPECT_TRUE(appear.IsCompletedSuccessfully());
    EXPECT_EQ(rig.body->localScale(), (platform::Vector3{1.5f, 1.5f, 1}));

    task::CancellationTokenSource cut;
    task::Task<void> cutAppear = rig.animator->PlayAppear(cut.Token());
    // One frame leaves the body part grown, so the exact scale below has to come from restoring it
    // on cancellation.
    world.Frames(1);
    cut.Cancel();
    world.Frames(1);
    EXPECT_TRUE(cutAppear.IsCanceled());
    EXPECT_EQ(rig.body->localScale(), (platform::Vector3{1.5f, 1.5f, 1})) << "exactly as before, growth unfinished";
}

TEST(TowerAvatarAnimatorTest, DisablingStopsTheEffectsAndDestroyingTakesThemAlong) {
    CharactersWorld world;
    TeleportRig rig = MakeTeleportRig(world);
    task::Task<void> disappear = rig.animator->PlayDisappear();
    ASSERT_TRUE(rig.out->isPlaying());
    rig.animator->setEnabled(false);
    EXPECT_FALSE(rig.out->node().activeSelf());
    EXPECT_FALSE(rig.out->isPlaying());

    // Taken before the destruction, as these references turn false once their nodes are gone. The
    // effects are no longer children of the character, so destroying it would not reach them
    // unless the animator did so.
    platform::scene::Ref<platform::scene::Node> out = &rig.out->node(), in = &rig.in->node();
    platform::scene::Object::Destroy(rig.character);
    world.Frames(2);
    EXPECT_FALSE(out);
    EXPECT_FALSE(in);
}

TEST(TowerAvatarAnimatorTest, TheFamiliarWearsItsSkinsAndTogglesItsHeartsTrail) {
    CharactersWorld world;
    platform::scene::Node* node = world.scene.CreateNode("Familiar");
    platform::scene::Node* hearts = node->CreateChild("Hearts");
    // Starts switched off so that the first SetHeartsAnimation(true) has a visible result.
    hearts->SetActive(false);
    auto* familiar = world.AddAnimator<Tower::FamiliarTowerCharacterAnimator>(*node, {{"base", "", "", true}});
    familiar->defaultSkin = "default";
    familiar->_cloakSkin = "cloak";
    familiar->_heartsTrail = hearts;
    familiar->Setup();
    platform::skeleton::Skeleton* skeleton = node->GetComponent<platform::skeleton::SkeletonAnimation>()->skeleton();
    ASSERT_TRUE(skeleton->skin());
    EXPECT_EQ(skeleton->skin()->name, "default");
    familiar->ShowCloak(true);
    EXPECT_EQ(skeleton->skin()->name, "cloak");
    familiar->ShowCloak(false);
    EXPECT_EQ(skeleton->skin()->name, "default");

    familiar->_cloakSkin = "hood";
    familiar->ShowCloak(true);
    EXPECT_EQ(skeleton->skin()->name, "default") << "an unknown skin is reported and changes nothing";
    EXPECT_GE(testsupport::LogLinesWith("no skin 'hood'"), 1);
    world.Seconds(1);
    EXPECT_GE(world.StartsOf("base").size(), 1u) << "the animator goes on";

    familiar->SetHeartsAnimation(true);
    EXPECT_TRUE(hearts->activeSelf());
    // Switched off behind the animator's back: the repeated true finds its own flag unchanged and
    // leaves the node alone.
    hearts->SetActive(false);
    familiar->SetHeartsAnimation(true);
    EXPECT_FALSE(hearts->activeSelf()) << "only a change switches the trail";
    familiar->SetHeartsAnimation(false);
    EXPECT_FALSE(familiar->isHeartsAnimating());
}

} // namespace
} // namespace towertest
