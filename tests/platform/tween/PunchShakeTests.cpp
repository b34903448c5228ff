/*
 * Plays punch and shake tweens on a node's position, scale and rotation, and checks that the
 * motion stays within its strength and ends exactly on the starting value. Record steps the loop
 * and samples the node after each frame, so a test can look at the whole motion and not just its
 * end. Shakes draw on the manager's random generator, and seeding it makes a recording repeatable.
 */
#include "TweenTestSupport.h"

#include "platform/math/Vector.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::tween;
using platform::Vector3;
using platform::scene::Node;

struct PunchShake : tweentest::TweenFixture, testing::Test {
    Node* node = scene.CreateNode("Icon");

    // Positions after every frame until the tween ends.
    std::vector<Vector3> Record(const Tween& tween, Vector3 (Node::*read)() const) {
        // The sample is taken after the step, so the frame on which the tween ends is recorded
        // too. The cap of 10000 samples stops a tween that never ends from hanging the test.
        std::vector<Vector3> path;
        while (tween.IsActive() && path.size() < 10000) {
            Frames(1);
            path.push_back((node->*read)());
        }
        return path;
    }
};

TEST_F(PunchShake, PunchesSwingBothWaysAndReturnToTheStart) {
    struct Case {
        const char* name;
        float elasticity;
        bool swingsBack;
    };
    // Elasticity decides whether the swing crosses the start: at 1 it must go more than 1 unit
    // below y = 5, at 0 it must not go below it.
    for (const Case& c : {Case{"elastic", 1.0f, true}, Case{"stiff", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        node->setLocalPosition({5, 5, 0});
        const Vector3 punch{0, 10, 0};
        Tween tween = DOPunchPosition(node, punch, 1, 4, c.elasticity).SetEase(Ease::Linear);
        // Starting beyond any real position lets the first sample replace both values; an empty
        // recording would fail the check on the highest point.
        float highest = -1e9f, lowest = 1e9f;
        for (const Vector3& p : Record(tween, &Node::localPosition)) {
            // The punch has no x part, so x must not drift even by rounding.
            EXPECT_EQ(p.x, 5);
            highest = std::max(highest, p.y);
            lowest = std::min(lowest, p.y);
        }
        EXPECT_EQ(node->localPosition(), Vector3(5, 5, 0));
        EXPECT_NEAR(highest, 15, 0.05f); // the first swing goes the whole way
        EXPECT_LE(highest, 15 + 1e-4f);
        if (c.swingsBack) EXPECT_LT(lowest, 5 - 1);
        else EXPECT_GE(lowest, 5 - 1e-4f);
    }
}

TEST_F(PunchShake, PunchScaleAndRotationComeBack) {
    node->setLocalScale({1, 1, 1});
    node->setLocalRotation(15);
    Tween scale = DOPunchScale(node, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1);
    Tween spin = DOPunchRotation(node, 30, 0.5f);
    bool grew = false, turned = false;
    // Both tweens run at once on the same node, so the loop goes on until the later one ends.
    while (scale.IsActive() || spin.IsActive()) {
        Frames(1);
        // Each threshold is half of the punch: 0.1 of the 0.2 in scale, and 15 of the 30 degrees
        // above the starting 15. The flags stay set once reached.
        grew |= node->localScale().x > 1.1f;
        turned |= node->localRotation() > 30;
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(turned);
    // Exact comparison on purpose: a small leftover would add up over repeated punches.
    EXPECT_EQ(node->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(node->localRotation(), 15);
}

TEST_F(PunchShake, ShakeStaysWithinItsStrengthFadesAndReturns) {
    node->setLocalPosition({100, 100, 0});
    const Vector3 strength{8, 4, 0};
    Tween tween = DOShakePosition(node, 1, strength, 10, 90, true).SetEase(Ease::Linear);
    const auto path = Record(tween, &Node::localPosition);
    float early = 0, late = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 offset = path[i] - Vector3(100, 100, 0);
        // Strength limits each axis separately, so the offset's length may exceed 8 while both
        // axes are in range.
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-3f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-3f);
        const float size = offset.Length();
        // Compares the largest offset in the first and last quarters. With 60 samples these are
        // indexes 0 to 14 and 46 to 59.
        if (i < path.size() / 4) early = std::max(early, size);
        if (i > path.size() * 3 / 4) late = std::max(late, size);
    }
    EXPECT_GT(early, 2);
    EXPECT_LT(late, early / 2);
    EXPECT_EQ(node->localPosition(), Vector3(100, 100, 0));
}

TEST_F(PunchShake, ShakesRepeatWithTheSameSeed) {
    auto shakeWithSeed = [this](uint64_t seed) {
        // Seeding comes before the shake is made, so each run draws from the same point of the
        // sequence.
        tweens.random().Seed(seed);
        node->setLocalScale({1, 1, 1});
        Tween tween = DOShakeScale(node, 0.5f, {0.2f, 0.2f, 0.2f}, 10, 90, false, ShakeRandomness::Harmonic);
        return Record(tween, &Node::localScale);
    };
    const auto first = shakeWithSeed(7);
    const auto again = shakeWithSeed(7);
    const auto other = shakeWithSeed(8);
    // Compares every recorded frame exactly, since equal seeds must give equal motion and not
    // merely similar motion.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(node->localScale(), Vector3(1, 1, 1));
}

} // namespace

namespace {

// The fixture is visible here because unnamed namespaces in one source file are the same
// namespace.
TEST_F(PunchShake, RotationShakeSwingsWithinItsDegreesAndComesBack) {
    node->setLocalRotation(30);
    Tween tween = DOShakeRotation(node, 0.5f, 2, 10, 90, true).SetEase(Ease::Linear);
    float widest = 0;
    bool below = false, above = false;
    while (tween.IsActive()) {
        Frames(1);
        const float offset = node->localRotation() - 30;
        EXPECT_LE(std::abs(offset), 2 + 1e-3f);
        widest = std::max(widest, std::abs(offset));
        // Offsets under a tenth of the 2 degrees do not count as a swing, so rounding noise cannot
        // satisfy the check.
        below |= offset < -0.2f;
        above |= offset > 0.2f;
    }
    EXPECT_GT(widest, 0.8f);
    EXPECT_TRUE(below && above) << "it swings both ways";
    EXPECT_FLOAT_EQ(node->localRotation(), 30);
}

} // namespace
