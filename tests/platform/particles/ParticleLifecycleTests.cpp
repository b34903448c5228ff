/*
 * Checks how a particle system starts, pauses, loops and ends, by reading its particle count and
 * state queries after a known number of frames. The tests configure a system through Make before
 * it starts to play, and Run then steps it by sixtieths of a second, so 30 frames make half a
 * second. One test steps the shared frame loop instead, which covers systems that advance without
 * being called directly.
 */
#include "ParticleFixture.h"

using namespace platform::particles;
using particletest::ParticleTest;

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 0.1f;
        p.main.startLifetime = MinMaxFloat::Constant(0.5f);
        p.emission.bursts = {{0, 5, 5, 1, 0.01f, 1}};
    });
    Run(*ps, 1);
    ASSERT_EQ(ps->particleCount(), 5u);
    // 27 frames are 0.45 s, short of the 0.5 s lifetime; the six frames run further down bring it
    // to 0.55 s, when all five are gone.
    Run(*ps, 26);
    EXPECT_EQ(ps->particleCount(), 5u);
    EXPECT_TRUE(ps->isPlaying()); // emission is over, but particles live
    EXPECT_FALSE(ps->isEmitting());
    Run(*ps, 6);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, RandomLifetimesThinOutGradually) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.startLifetime = MinMaxFloat::Between(0.2f, 1.0f);
        p.emission.bursts = {{0, 40, 40, 1, 0.01f, 1}};
    });
    Run(*ps, 1);
    size_t previous = ps->particleCount();
    bool thinnedBeforeTheEnd = false;
    // With the frame above, 67 frames come to about 1.12 s, past the longest lifetime of 1 s.
    for (int frame = 0; frame < 66; ++frame) {
        Run(*ps, 1);
        EXPECT_LE(ps->particleCount(), previous);
        previous = ps->particleCount();
        // Looks only at the first 51 frames, 0.85 s. If all 40 shared one lifetime the count would
        // jump from 40 to 0 and the flag would stay false.
        if (frame < 50) thinnedBeforeTheEnd |= previous > 0 && previous < 40;
    }
    EXPECT_TRUE(thinnedBeforeTheEnd);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, StopEndsEmissionWhileClearRemovesParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 60;
        p.main.startLifetime = MinMaxFloat::Constant(1);
    });
    Run(*ps, 30);
    const size_t alive = ps->particleCount();
    ASSERT_GT(alive, 0u);
    ps->Stop(true, StopBehavior::StopEmitting);
    EXPECT_FALSE(ps->isPlaying());
    // Neither playing nor stopped: the system counts as stopped only once its last particle has
    // died.
    EXPECT_FALSE(ps->isStopped());
    Run(*ps, 10);
    EXPECT_EQ(ps->particleCount(), alive); // none added, none old enough to die
    // The youngest particle dates from the first 30 frames, so after 70 more it is past its 1 s
    // lifetime.
    Run(*ps, 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Run(*ps, 30);
    ASSERT_GT(ps->particleCount(), 0u);
    ps->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Run(*ps, 30);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying()); // clearing does not stop emission
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndClearUnlessToldOtherwise) {
    ParticleSystem* parent = Make([](ParticleSystem& p) { p.emission.rateOverTime = 60; });
    ParticleSystem* child = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 60;
        // The child must not start by itself, or its playing state below would prove nothing about
        // the parent's Play.
        p.main.playOnAwake = false;
    }, &parent->node());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Run(*parent, 10);
    Run(*child, 10);
    // The first argument says whether children are included; false leaves the child running with
    // its particles.
    parent->Stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0u);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 0u);
    parent->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0u);
}

TEST_F(ParticleTest, PauseFreezesUntilPlay) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission.rateOverTime = 60; p.main.startSpeed = MinMaxFloat::Constant(1); });
    Run(*ps, 10);
    const size_t count = ps->particleCount();
    // A copy, so that the later comparison is with the place held before the pause.
    const auto position = ps->particles()[0].position;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    Run(*ps, 10);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].position, position);
    ps->Play();
    Run(*ps, 10);
    EXPECT_GT(ps->particleCount(), count);
}

TEST_F(ParticleTest, LoopingSystemKeepsEmittingAcrossCycles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.duration = 0.5f;
        p.emission.rateOverTime = 20;
    });
    // 120 frames are 2 s, or four cycles of 0.5 s; 20 a second gives 40, with none lost or doubled
    // where a cycle wraps.
    Run(*ps, 120);
    EXPECT_EQ(ps->particleCount(), 40u);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_LT(ps->time(), 0.5f);
}

TEST_F(ParticleTest, FrameLoopStepsPlayOnAwakeSystems) {
    ParticleSystem* scaled = Make([](ParticleSystem& p) { p.emission.rateOverTime = 10; });
    ParticleSystem* unscaled = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 10;
        p.main.unscaledTime = true;
    });
    loop.setTimeScale(0.5);
    // One second of real time: at half scale the first system sees 0.5 s and emits 5, while the
    // unscaled one sees it all and emits 10.
    loop.Step(60, 1.0 / 60);
    EXPECT_EQ(scaled->particleCount(), 5u);
    EXPECT_EQ(unscaled->particleCount(), 10u);
}

TEST_F(ParticleTest, GravityBendsTheFlight) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.startSpeed = MinMaxFloat::Constant(10);
        p.main.gravity = {0, -20};
    });
    ps->Emit(1);
    Run(*ps, 30);
    const Particle& p = ps->particles()[0];
    // Thrown up at 10, pulled down at 20: at the top after half a second.
    EXPECT_NEAR(p.velocity.y, 0, 1e-3f);
    // The exact height is 10 * 0.5 - 20 * 0.5 * 0.5 / 2 = 2.5. Stepping by sixtieths gives about
    // 2.42 or 2.58, depending on whether velocity or position is updated first, and the band
    // admits both.
    EXPECT_GT(p.position.y, 2.0f);
    EXPECT_LT(p.position.y, 2.6f);
}
