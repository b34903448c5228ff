/*
 * Checks sampling of cubic splines stored as a flat point list. A path parameter is first split
 * into a segment and a local parameter, the segment's four control points are looked up, and
 * position and frame are computed from them. Arc-length sampling adds a step: a table of lengths
 * is filled first and then used to place samples at even distances. Paths too short for one
 * segment and out-of-range indices are covered too.
 */
#include "core/utils/SplineUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using Orchardy::Scripts::Core::Utils::SplineSample;
using Orchardy::Scripts::Core::Utils::SplineUtils;
using platform::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Two straight segments along x: anchors at 0, 3, 6 with controls on the line.
std::vector<Vector3> TwoSegmentLine() {
    // After the first anchor, each segment adds three points: its end anchor, then its two
    // controls. So the entry after the start is 3, followed by the controls 1 and 2.
    return {{0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}, {4, 0, 0}, {5, 0, 0}};
}

} // namespace

TEST(SplineUtilsTest, SegmentationOfASevenPointPath) {
    const auto path = TwoSegmentLine();
    struct Case { float t; int index; float localT; };
    // With two segments, t = 0.75 scales to 1.5, giving segment 1 at 0.5. At t = 1 the index stays
    // on the last segment with local 1. Beyond the ends the local parameter extrapolates on the
    // high side: 1.5 scales to 3, or segment 1 at 2. On the low side -0.25 scales to -0.5, which
    // is index -1 at 0.5.
    const Case cases[] = {{0.0f, 0, 0.0f}, {0.25f, 0, 0.5f}, {0.75f, 1, 0.5f}, {1.0f, 1, 1.0f}, {1.5f, 1, 2.0f}, {-0.25f, -1, 0.5f}};
    for (const Case& c : cases) {
        int count = 0, index = 0;
        float totalT = 0, localT = 0;
        SplineUtils::GetSplineSegmentation(path, c.t, count, totalT, index, localT);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(index, c.index) << c.t;
        EXPECT_FLOAT_EQ(localT, c.localT) << c.t;
    }
}

TEST(SplineUtilsTest, ControlPointsFollowTheAnchorTripleLayout) {
    const auto path = TwoSegmentLine();
    Vector3 p0, p1, p2, p3;
    SplineUtils::GetSplineSegmentControlPoints(path, 1, p0, p1, p2, p3);
    EXPECT_EQ(p0, path[1]);  // the previous segment's end anchor
    EXPECT_EQ(p1, path[5]);
    EXPECT_EQ(p2, path[6]);
    EXPECT_EQ(p3, path[4]);
    // An index on either side of the valid 0 and 1 zeroes the outputs, so nothing is left over
    // from the call above.
    for (int bad : {-1, 2}) {
        SplineUtils::GetSplineSegmentControlPoints(path, bad, p0, p1, p2, p3);
        EXPECT_EQ(p0, Vector3::Zero());
        EXPECT_EQ(p3, Vector3::Zero());
    }
}

TEST(SplineUtilsTest, SamplesTheAnchorsAndThePointBetween) {
    const auto path = TwoSegmentLine();
    ExpectNear(SplineUtils::SampleSplinePos(path, 0.0f), {0, 0, 0}, "start");
    // Halfway through segment 1, whose points lie evenly at 3, 4, 5 and 6, so the middle is 4.5.
    ExpectNear(SplineUtils::SampleSplinePos(path, 0.75f), {4.5f, 0, 0}, "middle of segment 1");
    ExpectNear(SplineUtils::SampleSplinePos(path, 1.0f), path[4], "the last anchor");
    const SplineSample sample = SplineUtils::SampleSpline(path, 0.5f);
    ExpectNear(sample.position, {3, 0, 0}, "joint");
    ExpectNear(sample.tangent, {1, 0, 0}, "tangent");
}

TEST(SplineUtilsTest, FrameOfACurvedSegmentIsOrthonormal) {
    // A single segment from (0,0,0) to (2,0,0), with its controls raised to y = 1 to bend it.
    const std::vector<Vector3> path = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}};
    const SplineSample s = SplineUtils::SampleSpline(path, 0.3f);
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    EXPECT_NEAR(s.tangent.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(s.normal.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(s.bitangent.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(s.tangent, s.normal), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(s.tangent, s.bitangent), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(s.bitangent.z), 1.0f, 1e-5f);  // a curve in the xy plane turns about z
}

TEST(SplineUtilsTest, ShortPathsSampleToZerosAndLeaveTheCallersSample) {
    // One segment needs four points, so three cannot be sampled.
    const std::vector<Vector3> path = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    EXPECT_EQ(SplineUtils::SampleSplinePos(path, 0.5f), Vector3::Zero());
    EXPECT_EQ(SplineUtils::SampleSpline(path, 0.5f), SplineSample{});
    SplineSample kept{{9, 9, 9}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const SplineSample before = kept;
    // The variant that writes into the caller's sample leaves it as it was, whereas the returning
    // one gives a zeroed sample.
    SplineUtils::SampleSplineNonAlloc(path, 0.5f, kept);
    EXPECT_EQ(kept, before);
}

TEST(SplineUtilsTest, NormalizingATinyVectorGivesZero) {
    // A length this small counts as zero, which avoids dividing by almost nothing.
    EXPECT_EQ(SplineUtils::Normalized({1e-6f, 0, 0}), Vector3::Zero());
    ExpectNear(SplineUtils::Normalized({0, 3, 4}), {0, 0.6f, 0.8f}, "unit");
}

TEST(SplineUtilsTest, ArcLengthSamplingWalksEvenlyAlongAnUnevenCurve) {
    // Controls bunched at the start make the parameter run slowly there.
    const std::vector<Vector3> path = {{0, 0, 0}, {9, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // Both controls sit on the start, so x = 9t³: at t = 1/3 the curve has only reached about 0.33
    // of its 9 units.
    std::array<float, 64> lengths{};
    const float total = SplineUtils::EvaluateSplineLengthNonAlloc(path, static_cast<int>(lengths.size()), lengths);
    // The curve runs straight along x without turning back, so its length is the distance between
    // the anchors.
    EXPECT_NEAR(total, 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(lengths.back(), total);
    // Asking for no steps yields length 0. The table filled above is still needed for the sampling
    // below.
    EXPECT_EQ(SplineUtils::EvaluateSplineLengthNonAlloc(path, 0, lengths), 0.0f);

    std::array<SplineSample, 4> samples{};
    SplineUtils::SampleSplineViaLengthNonAlloc(path, lengths, total, samples);
    // Four samples spread over the whole length, ends included, lie 9 / 3 = 3 units apart.
    const float expectedX[] = {0.0f, 3.0f, 6.0f, 9.0f};
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i].position.x, expectedX[i], 0.05f) << i;
    // The plain parameter lags behind: at t = 1/3 the curve has covered far less than a third.
    EXPECT_LT(SplineUtils::SampleSplinePos(path, 1.0f / 3.0f).x, 2.0f);
}

TEST(SplineUtilsTest, ArcLengthSamplingWithASingleLengthSamplesTheStart) {
    const auto path = TwoSegmentLine();
    // One entry leaves no pair of lengths to interpolate between, so the requested 0.8 has no
    // effect and the start is sampled.
    const float one[] = {0.0f};
    SplineSample sample{};
    SplineUtils::SampleSplineViaLengthNonAlloc(0.8f, path, one, 6.0f, sample);
    ExpectNear(sample.position, {0, 0, 0}, "start");
}
