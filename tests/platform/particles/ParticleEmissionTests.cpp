/*
 * Checks when, how many and where particles are emitted. Make adds a configured system to the
 * fixture's scene and Run calls its Step directly with a fixed time step, so timing depends on
 * frame counts, not on the frame loop or a clock. The fixture's lifetime of 100 seconds outlasts
 * the runs here, which lets particleCount stand for the number emitted.
 */
#include "ParticleFixture.h"

using namespace platform::particles;
using particletest::ParticleTest;

TEST_F(ParticleTest, BurstsEmitTheirCountsAtTheirTimes) {
    struct Case {
        const char* what;
        // The initialisers read as time, minimum and maximum count, cycles, interval and
        // probability. {0, 3, 3, 4, 0.1f, 1} emits 3 at 0, 0.1, 0.2 and 0.3 s: 9 after 0.25 s, 12
        // in the end. With looping, a burst at 0.1 s in a 1 s duration recurs at 1.1 and 2.1, so
        // 2.5 s gives 6.
        Burst burst;
        float duration;
        bool looping;
        float runFor;
        size_t expectedMin, expectedMax;
    };
    const Case cases[] = {
        {"at the start", {0, 5, 5, 1, 0.01f, 1}, 5, false, 0.02f, 5, 5},
        {"random count within the range", {0, 10, 15, 1, 0.01f, 1}, 5, false, 0.02f, 10, 15},
        {"not before its time", {0.5f, 4, 4, 1, 0.01f, 1}, 5, false, 0.45f, 0, 0},
        {"at its time", {0.5f, 4, 4, 1, 0.01f, 1}, 5, false, 0.55f, 4, 4},
        {"cycles repeat every interval", {0, 3, 3, 4, 0.1f, 1}, 5, false, 0.25f, 9, 9},
        {"all cycles", {0, 3, 3, 4, 0.1f, 1}, 5, false, 1.0f, 12, 12},
        {"past the cycle's end never", {2, 3, 3, 1, 0.01f, 1}, 1, false, 3.0f, 0, 0},
        {"again each loop", {0.1f, 2, 2, 1, 0.01f, 1}, 1, true, 2.5f, 6, 6},
        {"probability 0 never", {0, 5, 5, 3, 0.1f, 0}, 5, false, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.main.duration = c.duration;
            p.main.looping = c.looping;
            p.emission.bursts = {c.burst};
        });
        // Seconds become 60 Hz frames, rounded to the nearest: 0.55 s is 33 frames, 0.02 s is 1.
        Run(*ps, static_cast<int>(c.runFor * 60 + 0.5f));
        EXPECT_GE(ps->particleCount(), c.expectedMin) << c.what;
        EXPECT_LE(ps->particleCount(), c.expectedMax) << c.what;
    }
}

TEST_F(ParticleTest, RateOverTimeEmitsTheSameOverAnyFrameRate) {
    struct Case {
        float rate, dt;
        int frames;
        size_t expected;
    };
    // Fractions of a particle carry over between frames: 10 a second at 1/60 s is a sixth of a
    // particle per frame, so 5 frames give none and 60 give 10. At 100 a second and 0.25 s, one
    // frame is worth 25.
    const Case cases[] = {
        {10, 1.0f / 60, 60, 10},
        {30, 1.0f / 60, 30, 15},
        {7, 1.0f / 30, 60, 14},
        {100, 0.25f, 4, 100},
        {10, 1.0f / 60, 5, 0}, // not a whole particle yet
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& p) { p.emission.rateOverTime = c.rate; });
        Run(*ps, c.frames, c.dt);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " dt " << c.dt;
    }
}

TEST_F(ParticleTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.startDelay = 0.5f;
        p.emission.bursts = {{0, 3, 3, 1, 0.01f, 1}};
    });
    // 27 frames are 0.45 s, just short of the delay; six more make 0.55 s. The burst's time 0
    // counts from the end of the delay, and the system reports playing meanwhile.
    Run(*ps, 27);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying());
    Run(*ps, 6);
    EXPECT_EQ(ps->particleCount(), 3u);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.maxParticles = 7;
        p.emission.bursts = {{0, 20, 20, 1, 0.01f, 1}};
    });
    Run(*ps, 1);
    EXPECT_EQ(ps->particleCount(), 7u);
    // A manual Emit is held to the same cap: with 7 alive there is no room for more.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 7u);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    const auto configure = [](uint64_t seed) {
        return [seed](ParticleSystem& p) {
            p.randomSeed = seed;
            p.shape.type = ShapeModule::Type::Circle;
            p.main.startSpeed = MinMaxFloat::Between(1, 5);
            p.main.startSize = MinMaxFloat::Between(0.5f, 2);
            p.emission.rateOverTime = 50;
        };
    };
    ParticleSystem* a = Make(configure(42));
    ParticleSystem* b = Make(configure(42));
    ParticleSystem* other = Make(configure(43));
    Run(*a, 30);
    Run(*b, 30);
    Run(*other, 30);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 2u);
    bool differs = false;
    for (size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].startSize, b->particles()[i].startSize);
        differs |= !(a->particles()[i].position == other->particles()[i].position);
    }
    EXPECT_TRUE(differs);

    // A replay from a cleared stop starts the same sequence again.
    const Particle first = a->particles()[0];
    // first is a copy, since the clear empties the list it came from.
    a->Stop(true, StopBehavior::StopEmittingAndClear);
    a->Play();
    Run(*a, 30);
    EXPECT_EQ(a->particles()[0].position, first.position);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    struct Case {
        ShapeModule::Type type;
        std::function<void(const Particle&)> check;
    };
    const Case cases[] = {
        {ShapeModule::Type::Point, [](const Particle& p) {
             EXPECT_EQ(p.position, platform::Vector2(0, 0));
             EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
             EXPECT_NEAR(p.velocity.y, 2, 1e-5f);
         }},
        {ShapeModule::Type::Circle, [](const Particle& p) {
             EXPECT_LE(p.position.Length(), 3 + 1e-4f);
             // Outward: velocity along the position.
             EXPECT_GE(platform::Vector2::Dot(p.position, p.velocity), -1e-4f);
         }},
        {ShapeModule::Type::Cone, [](const Particle& p) {
             EXPECT_LE(std::fabs(p.position.x), 3 + 1e-4f);
             // x comes first in atan2, so the angle is measured from straight up: a velocity of
             // (0, 2) gives 0 degrees.
             const float degreesOffUp = std::atan2(std::fabs(p.velocity.x), p.velocity.y) * 180 / 3.14159265f;
             EXPECT_LE(degreesOffUp, 20 + 1e-3f);
         }},
        {ShapeModule::Type::Box, [](const Particle& p) {
             // boxSize {4, 1} is full width and height around the emitter, so the limits are half
             // of it: 2 and 0.5.
             EXPECT_LE(std::fabs(p.position.x), 2 + 1e-4f);
             EXPECT_LE(std::fabs(p.position.y), 0.5f + 1e-4f);
         }},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.shape.type = c.type;
            p.shape.radius = 3;
            p.shape.angle = 20;
            p.shape.boxSize = {4, 1};
            p.main.startSpeed = MinMaxFloat::Constant(2);
        });
        // No step follows, so the checks see particles as they were spawned, before any movement.
        ps->Emit(50);
        for (const Particle& p : ps->particles()) c.check(p);
    }
}
