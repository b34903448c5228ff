/*
 * Samples a path of cubic Bezier segments by spline parameter or by distance along the curve. A
 * path holds the start point, then three points per segment in the order end, first control,
 * second control, so seven points make two segments. The parameter is split into a segment index
 * and a local t, the segment's control points are fetched, and the Bezier functions give position
 * and frame. For even spacing, first fill a length table with EvaluateSplineLengthNonAlloc, then
 * pass it to SampleSplineViaLengthNonAlloc, which turns a distance back into a parameter.
 */
#include "core/utils/SplineUtils.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core::Utils {

namespace {
using platform::Vector3;
constexpr size_t MinPathPoints = 4;
constexpr float NormalizeEpsilon = 1e-5f;

bool TooShort(SplineUtils::Path path) { return path.size() < MinPathPoints; }
} // namespace

Vector3 SplineUtils::Normalized(Vector3 v) {
    const float length = v.Length();
    // Near-zero vectors become zero instead of being divided by a tiny length, so degenerate
    // curves yield zero frame vectors rather than NaN.
    return length > NormalizeEpsilon ? v / length : Vector3::Zero();
}

Vector3 SplineUtils::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 SplineUtils::SampleBezierPos(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 SplineUtils::SampleBezierTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return Normalized((p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t));
}

Vector3 SplineUtils::SampleBezierSecondDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return Normalized((p2 - p1 * 2.0f + p0) * (6.0f * u) + (p3 - p2 * 2.0f + p1) * (6.0f * t));
}

Vector3 SplineUtils::SampleBezierBitangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t,
                                           std::optional<Vector3> tan) {
    const Vector3 tangent = tan ? *tan : SampleBezierTangent(p0, p1, p2, p3, t);
    const Vector3 acceleration = SampleBezierSecondDerivative(p0, p1, p2, p3, t);
    // On a straight segment the acceleration is zero or parallel to the tangent, so the bitangent,
    // and with it the normal, comes out zero.
    return Normalized(Cross(tangent, acceleration));
}

Vector3 SplineUtils::SampleBezierNormal(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const Vector3 tangent = SampleBezierTangent(p0, p1, p2, p3, t);
    const Vector3 bitangent = SampleBezierBitangent(p0, p1, p2, p3, t, tangent);
    // This order makes the normal point away from the bend: tangent +x and acceleration +y give
    // bitangent +z and normal -y.
    return Normalized(Cross(tangent, bitangent));
}

void SplineUtils::GetSplineSegmentControlPoints(Path path, int segmentIndex, Vector3& p0, Vector3& p1, Vector3& p2,
                                                Vector3& p3) {
    // size() is unsigned, so subtracting 1 for an empty path would wrap around.
    const int segmentCount = static_cast<int>((path.size() - (path.empty() ? 0 : 1)) / 3);
    if (segmentIndex < 0 || TooShort(path) || segmentIndex >= segmentCount) {
        p0 = p1 = p2 = p3 = Vector3::Zero();
        return;
    }
    const size_t i = static_cast<size_t>(segmentIndex);
    // Segment 1 reads path[1], path[5], path[6] and path[4]: its start is the end point of segment
    // 0.
    p0 = i == 0 ? path[0] : path[3 * i - 2];
    p1 = path[3 * i + 2];
    p2 = path[3 * i + 3];
    p3 = path[3 * i + 1];
}

void SplineUtils::GetSplineSegmentation(Path path, float t, int& splinesCount, float& totalT, int& splineIndex,
                                        float& localT) {
    splinesCount = path.empty() ? 0 : static_cast<int>((path.size() - 1) / 3);
    totalT = static_cast<float>(splinesCount) * t;
    // The cap keeps t = 1 on the last segment: with two segments totalT is 2, the index 1 and
    // localT 1. For t = 0.75 totalT is 1.5, which gives index 1 and localT 0.5.
    splineIndex = std::min(static_cast<int>(std::floor(totalT)), splinesCount - 1);
    localT = totalT - static_cast<float>(splineIndex);
}

Vector3 SplineUtils::SampleSplinePos(Path path, float t) {
    if (TooShort(path)) return Vector3::Zero();
    int count = 0, index = 0;
    float totalT = 0, localT = 0;
    GetSplineSegmentation(path, t, count, totalT, index, localT);
    Vector3 p0, p1, p2, p3;
    GetSplineSegmentControlPoints(path, index, p0, p1, p2, p3);
    return SampleBezierPos(p0, p1, p2, p3, localT);
}

SplineSample SplineUtils::SampleSpline(Path path, float t) {
    SplineSample sample{};
    SampleSplineNonAlloc(path, t, sample);
    return sample;
}

void SplineUtils::SampleSplineNonAlloc(Path path, float t, SplineSample& sample) {
    // The caller's sample keeps its old contents here, while SampleSpline returns a zeroed one.
    if (TooShort(path)) return;
    int count = 0, index = 0;
    float totalT = 0, localT = 0;
    GetSplineSegmentation(path, t, count, totalT, index, localT);
    Vector3 p0, p1, p2, p3;
    GetSplineSegmentControlPoints(path, index, p0, p1, p2, p3);
    sample.position = SampleBezierPos(p0, p1, p2, p3, localT);
    sample.tangent = SampleBezierTangent(p0, p1, p2, p3, localT);
    sample.normal = SampleBezierNormal(p0, p1, p2, p3, localT);
    sample.bitangent = SampleBezierBitangent(p0, p1, p2, p3, localT, sample.tangent);
}

float SplineUtils::EvaluateSplineLengthNonAlloc(Path path, int samples, std::span<float> lengthBuffer) {
    if (samples < 1 || path.empty()) return 0.0f;
    // Entry i becomes the summed chord length up to sample i. The lookup treats the buffer's last
    // entry as the path's end, so the buffer should hold exactly `samples` entries.
    const size_t count = std::min(static_cast<size_t>(samples), lengthBuffer.size());
    float total = 0.0f;
    Vector3 previous = path[0];
    for (size_t i = 0; i < count; ++i) {
        const float t = samples == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(samples - 1);
        const Vector3 position = SampleSplinePos(path, t);
        total += Vector3::Distance(previous, position);
        lengthBuffer[i] = total;
        previous = position;
    }
    return total;
}

void SplineUtils::SampleSplineViaLengthNonAlloc(float t, Path path, std::span<const float> lengthBuffer,
                                                float totalLength, SplineSample& sample) {
    const float target = t * totalLength;
    const int last = static_cast<int>(lengthBuffer.size()) - 1;
    if (last <= 0) {
        SampleSplineNonAlloc(path, 0.0f, sample);
        return;
    }
    // Finds the first entry not below target, or the last one. With lengths 0, 1, 4 and t = 0.5
    // the target is 2, so lo is 2, f is 1/3 and the path parameter is (1 + 1/3) / 2, about 0.67.
    int lo = 0, hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (target > lengthBuffer[static_cast<size_t>(mid)]) lo = mid + 1;
        else hi = mid;
    }
    // A target at or below the first entry has no entry before it to interpolate from.
    if (lo == 0) {
        SampleSplineNonAlloc(path, 0.0f, sample);
        return;
    }
    const float a = lengthBuffer[static_cast<size_t>(lo - 1)];
    const float b = lengthBuffer[static_cast<size_t>(lo)];
    // Equal neighbours would divide by zero; the clamp holds a target past the last entry at the
    // end of the path.
    const float f = a >= b ? 0.0f : std::clamp((target - a) / (b - a), 0.0f, 1.0f);
    SampleSplineNonAlloc(path, (static_cast<float>(lo - 1) + f) / static_cast<float>(last), sample);
}

void SplineUtils::SampleSplineViaLengthNonAlloc(Path path, std::span<const float> lengthBuffer, float totalLength,
                                                std::span<SplineSample> samples) {
    const size_t count = samples.size();
    for (size_t i = 0; i < count; ++i) {
        // Both ends are included: five samples take t 0, 0.25, 0.5, 0.75 and 1, and a single one
        // takes the start.
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        SampleSplineViaLengthNonAlloc(t, path, lengthBuffer, totalLength, samples[i]);
    }
}

} // namespace Orchardy::Scripts::Core::Utils
