#pragma once
#include "core/utils/SplineSample.h"

#include <optional>
#include <span>

namespace Orchardy::Scripts::Core::Utils {

// Cubic Bezier paths laid out as the first anchor followed by one triple per
// segment: the segment's end anchor, then its two control points. The
// NonAlloc forms write into the caller's buffers and allocate nothing.
class SplineUtils {
public:
    using Vector3 = platform::Vector3;
    using Path = std::span<const Vector3>;

    static Vector3 SampleBezierPos(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 SampleBezierTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 SampleBezierSecondDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 SampleBezierBitangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t,
                                         std::optional<Vector3> tan = std::nullopt);
    static Vector3 SampleBezierNormal(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

    static void GetSplineSegmentControlPoints(Path path, int segmentIndex, Vector3& p0, Vector3& p1, Vector3& p2,
                                              Vector3& p3);
    static void GetSplineSegmentation(Path path, float t, int& splinesCount, float& totalT, int& splineIndex,
                                      float& localT);

    static Vector3 SampleSplinePos(Path path, float t);
    static SplineSample SampleSpline(Path path, float t);
    static void SampleSplineNonAlloc(Path path, float t, SplineSample& sample);

    // Running arc length at t = i / (samples - 1) into lengthBuffer[i]; returns the total.
    static float EvaluateSplineLengthNonAlloc(Path path, int samples, std::span<float> lengthBuffer);
    static void SampleSplineViaLengthNonAlloc(float t, Path path, std::span<const float> lengthBuffer,
                                              float totalLength, SplineSample& sample);
    static void SampleSplineViaLengthNonAlloc(Path path, std::span<const float> lengthBuffer, float totalLength,
                                              std::span<SplineSample> samples);

    static Vector3 Normalized(Vector3 v);
    static Vector3 Cross(Vector3 a, Vector3 b);
};

} // namespace Orchardy::Scripts::Core::Utils
