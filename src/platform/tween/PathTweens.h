#pragma once
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace platform::scene {
class Node;
}

namespace platform::tween {

class TweenManager;

// How the waypoints of a path join up.
enum class PathType {
    // Straight lines from vertex to vertex.
    Linear,
    // Cubic Bézier segments: the waypoints come in threes (first handle,
    // second handle, end of the segment); a last incomplete three is dropped.
    CubicBezier,
};

enum class PathMode {
    // x, y and z follow the path.
    Full3D,
    // Only x and y follow it; z stays what it was when the tween started, and
    // a look-ahead turns the target about z towards where it is heading.
    Sidescroller2D,
};

struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    // Samples per segment of the table that keeps the speed even along the
    // path; more makes curved segments more even.
    int resolution = 10;
    // Fraction of the path ahead of the target it turns to face (0: it does
    // not turn). Only in Sidescroller2D.
    float lookAhead = 0;
};

// A path from the value when the tween starts (after its delay) through the
// waypoints, at an even speed along its length; the ease shapes the progress
// along the path. A path with no whole segment gives an empty handle and a
// logged error. `rotate` receives the heading in degrees about z when a look-ahead is set.
Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
           float seconds, PathOptions options, std::function<void(float)> rotate = {}, TweenManager* manager = nullptr);

// The same on a node's world position; the look-ahead turns its world
// rotation. Dies quietly with the node, as the other node tweens do.
Tween DOPath(scene::Node* node, std::vector<Vector3> waypoints, float seconds, PathOptions options);

// The path a Path tween would take from `start`, sampled: the point at a
// fraction (0 to 1) of its length. For tests and for laying things out on a path.
class SampledPath {
public:
    SampledPath(Vector3 start, const std::vector<Vector3>& waypoints, PathType type, int resolution);
    bool empty() const { return _points.size() < 2; }
    float length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
    Vector3 PointAt(float fraction) const;

private:
    std::vector<Vector3> _points;
    std::vector<float> _lengths;
};

} // namespace platform::tween
