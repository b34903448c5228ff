/*
 * Samples the easing curves and checks the relations that tie them together. One table groups the
 * In, Out and InOut curves by family and two tests walk it, while the others probe chosen curves
 * at points with known values or shapes. EvaluateEase takes optional shape parameters after the
 * time: an overshoot for Back, an amplitude and a period for Elastic. FlashEase instead returns a
 * callable curve for a given number of flashes.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::tween::Ease;
using platform::tween::EvaluateEase;

struct EaseFamily {
    const char* name;
    Ease in, out, inOut;
};

const EaseFamily kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0), 0);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 1), 1);
    for (const auto& family : kFamilies) {
        for (Ease ease : {family.in, family.out, family.inOut}) {
            SCOPED_TRACE(family.name);
            // The tolerance leaves room for an exponential that does not quite reach zero: 2^-10
            // is about 0.00098.
            EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-3f);
            EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-3f);
        }
    }
}

// Out is In played backwards, and InOut is In on the first half and Out on
// the second: a slip in any one formula breaks one of these.
TEST(Ease, OutMirrorsInAndInOutJoinsThem) {
    for (const auto& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // Checked ahead of the skips below, because the midpoint rule holds for Back and Elastic
        // too.
        EXPECT_NEAR(EvaluateEase(family.inOut, 0.5f), 0.5f, 1e-4f);
        // Elastic's phase shift is not mirrored between In and Out.
        if (family.in == Ease::InElastic) continue;
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // For Quad at t = 0.25 both sides give 1 - 0.75 * 0.75 = 0.4375.
            EXPECT_NEAR(EvaluateEase(family.out, t), 1 - EvaluateEase(family.in, 1 - t), 2e-4f) << "t=" << t;
        }
        // Back's InOut uses its own stretched overshoot.
        if (family.in == Ease::InBack) continue;
        for (float t = 0.05f; t < 0.5f; t += 0.1f) {
            // For Quad at t = 0.25 this is In(0.5) / 2 = 0.125. The next check covers the mirrored
            // time 0.75, where 0.5 + Out(0.5) / 2 = 0.875.
            EXPECT_NEAR(EvaluateEase(family.inOut, t), EvaluateEase(family.in, 2 * t) / 2, 2e-4f) << "t=" << t;
            EXPECT_NEAR(EvaluateEase(family.inOut, 1 - t), 0.5f + EvaluateEase(family.out, 1 - 2 * t) / 2, 2e-4f)
                << "t=" << t;
        }
    }
}

TEST(Ease, PowerCurvesAtTheirMidpointMatchTheirPower) {
    struct Case {
        Ease in;
        int power;
    };
    const Case cases[] = {{Ease::InQuad, 2}, {Ease::InCubic, 3}, {Ease::InQuart, 4}, {Ease::InQuint, 5}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EvaluateEase(c.in, 0.5f), std::pow(0.5f, c.power)) << c.power;
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_NEAR(EvaluateEase(Ease::OutSine, 0.5f), std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6f);
    // The exponential doubles ten times over the whole range, so half of the range leaves 2^-5,
    // which is 1/32.
    EXPECT_NEAR(EvaluateEase(Ease::InExpo, 0.5f), 1.0f / 32, 1e-6f);
}

TEST(Ease, BackOvershootGrowsWithItsParameter) {
    // InBack dips below zero before it rises; the dip deepens with the overshoot.
    const float soft = EvaluateEase(Ease::InBack, 0.3f, 0.5f);
    const float usual = EvaluateEase(Ease::InBack, 0.3f);
    const float strong = EvaluateEase(Ease::InBack, 0.3f, 4.0f);
    EXPECT_LT(usual, 0);
    EXPECT_GT(soft, usual);
    EXPECT_LT(strong, usual);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1);
    // With no overshoot Back reduces to the plain cube, 0.027 at t = 0.3.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InBack, 0.3f, 0.0f), EvaluateEase(Ease::InCubic, 0.3f));
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheWobble) {
    float peakUsual = 0, peakWide = 0;
    int crossingsShort = 0, crossingsLong = 0;
    float prevShort = 0, prevLong = 0;
    for (int i = 1; i < 200; ++i) {
        const float t = i / 200.0f;
        peakUsual = std::max(peakUsual, EvaluateEase(Ease::OutElastic, t, 1.0f, 0.3f));
        peakWide = std::max(peakWide, EvaluateEase(Ease::OutElastic, t, 2.0f, 0.3f));
        const float shortPeriod = EvaluateEase(Ease::OutElastic, t, 1.0f, 0.1f) - 1;
        const float longPeriod = EvaluateEase(Ease::OutElastic, t, 1.0f, 0.5f) - 1;
        // Adds one when the curve has passed through its target of 1 since the last sample, as the
        // comparison of the two signs yields 0 or 1. The previous values start at 0, which counts
        // as not above, so a first sample below the target adds nothing.
        crossingsShort += (shortPeriod > 0) != (prevShort > 0);
        crossingsLong += (longPeriod > 0) != (prevLong > 0);
        prevShort = shortPeriod;
        prevLong = longPeriod;
    }
    EXPECT_GT(peakUsual, 1);
    EXPECT_GT(peakWide, peakUsual);
    EXPECT_GT(crossingsShort, crossingsLong);
}

TEST(Ease, BounceTouchesTheTopBeforeItEnds) {
    // Each bounce lands on 1 at the end of its arc.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 2 / 2.75f), 1, 1e-5f);
    // Midway between the two landings the curve is inside an arc, away from 1.
    EXPECT_LT(EvaluateEase(Ease::OutBounce, 1.5f / 2.75f), 1);
}

TEST(Ease, AFlashCurveReachesTheEndAsOftenAsItFlashesAndRestsThere) {
    for (int flashes : {1, 3, 5}) {
        SCOPED_TRACE(flashes);
        const platform::tween::EaseFunction curve = platform::tween::FlashEase(flashes);
        EXPECT_FLOAT_EQ(curve(0), 0);
        EXPECT_FLOAT_EQ(curve(1), 1);
        int peaks = 0, troughs = 0;
        // Three neighbouring samples are kept so that the middle one can be judged against both
        // sides. The strict comparison on the left and the loose one on the right count a flat
        // pair of equal samples once.
        float before = curve(0), now = curve(0.001f);
        for (int i = 2; i <= 1000; ++i) {
            const float next = curve(i / 1000.0f);
            peaks += now > before && now >= next && now > 0.99f;
            troughs += now < before && now <= next && now < 0.01f;
            before = now;
            now = next;
        }
        // Three flashes run 0, 1, 0, 1, 0, 1, which makes two peaks and two troughs inside the
        // range. The final peak has no sample after it, so the loop cannot count it.
        EXPECT_EQ(peaks + 1, flashes) << "the last flash is the end itself";
        EXPECT_EQ(troughs, flashes - 1);
    }
    // A count of zero behaves as a single flash.
    EXPECT_FLOAT_EQ(platform::tween::FlashEase(0)(0.5f), platform::tween::FlashEase(1)(0.5f));
}

} // namespace
