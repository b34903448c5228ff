/*
 * Moves a value or a node along a path at even speed. Path wraps the caller's getter and setter in
 * one shared PathState and runs a float tween from 0 to 1 over it. When that tween reads its start
 * value, Build samples the waypoints into a SampledPath; each later fraction goes through Apply,
 * which looks up the point, hands it to the setter and may pass on a heading. DOPath is the same
 * thing bound to a node's world position and rotation.
 */
#include "platform/tween/PathTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace platform::tween {

namespace {

// The four weights sum to 1, so the point stays within the hull of its controls: at t = 0.5 they
// are 1/8, 3/8, 3/8 and 1/8. At t = 1 only p1 is left, so a segment ends on its waypoint.
Vector3 Bezier(Vector3 p0, Vector3 c0, Vector3 c1, Vector3 p1, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t);
}

// With 7 waypoints a Bézier path has 2 whole segments, while a linear one has 7, as each waypoint
// ends a line that begins at the point before it.
size_t WholeSegments(const std::vector<Vector3>& waypoints, PathType type) {
    return type == PathType::CubicBezier ? waypoints.size() / 3 : waypoints.size();
}

// Built when the tween starts, from where the target is then.
struct PathState {
    std::vector<Vector3> waypoints;
    PathOptions options;
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<void(float)> rotate;
    std::unique_ptr<SampledPath> path;
    float startZ = 0;

    void Build() {
        const Vector3 start = getter();
        startZ = start.z;
        if (options.mode != PathMode::Sidescroller2D) {
            path = std::make_unique<SampledPath>(start, waypoints, options.type, options.resolution);
            return;
        }
        // Flat: a z in the waypoints must not stretch the length the speed is spread over.
        std::vector<Vector3> flat = waypoints;
        // From the origin, a waypoint of (3, 0, 4) would count as 5 units long although only 3 of
        // them show in x and y.
        for (Vector3& p : flat) p.z = startZ;
        path = std::make_unique<SampledPath>(start, flat, options.type, options.resolution);
    }

    void Apply(float fraction) {
        // PointAt needs a path, so one is laid here if Build has not run yet.
        if (!path) Build();
        setter(path->PointAt(fraction));
        if (options.mode != PathMode::Sidescroller2D || options.lookAhead <= 0 || !rotate) return;
        // Near the end the window stops sliding, so the heading is still taken over a full
        // look-ahead: with 0.1 and a fraction of 0.95 it runs from 0.9 to 1.
        const float from = std::min(fraction, 1.0f - options.lookAhead);
        const Vector3 heading = path->PointAt(std::min(1.0f, from + options.lookAhead)) - path->PointAt(from);
        // Where the two points coincide there is no direction, and atan2(0, 0) would snap the
        // rotation to 0; the last heading is kept instead. A heading of (0, 1) gives 90 degrees.
        if (std::abs(heading.x) + std::abs(heading.y) > 1e-7f)
            rotate(std::atan2(heading.y, heading.x) * 180.0f / std::numbers::pi_v<float>);
    }
};

} // namespace

SampledPath::SampledPath(Vector3 start, const std::vector<Vector3>& waypoints, PathType type, int resolution) {
    _points.push_back(start);
    if (type == PathType::Linear) {
        _points.insert(_points.end(), waypoints.begin(), waypoints.end());
    } else {
        // A resolution of 0 or less still gives one sample, which makes the segment a straight
        // line to its end.
        const int samples = std::max(1, resolution);
        Vector3 from = start;
        for (size_t i = 0; i + 2 < waypoints.size(); i += 3) {
            // Starts at 1 because the segment's first point is already in the table as the end of
            // the previous one.
            for (int s = 1; s <= samples; ++s)
                _points.push_back(Bezier(from, waypoints[i], waypoints[i + 1], waypoints[i + 2], static_cast<float>(s) / samples));
            from = waypoints[i + 2];
        }
    }
    _lengths.reserve(_points.size());
    float total = 0;
    // Keeps one running length per vertex, never decreasing, which the binary search in PointAt
    // relies on. Vertices (0, 0), (3, 0) and (3, 4) give 0, 3 and 7.
    for (size_t i = 0; i < _points.size(); ++i) {
        if (i > 0) total += Vector3::Distance(_points[i - 1], _points[i]);
        _lengths.push_back(total);
    }
}

Vector3 SampledPath::PointAt(float fraction) const {
    if (_points.empty()) return {};
    // A path without length has nothing to divide by: it stays at its start until the fraction
    // reaches 1.
    if (empty() || length() <= 0) return fraction < 1 ? _points.front() : _points.back();
    // An ease that overshoots is held at the ends of the path.
    const float at = std::clamp(fraction, 0.0f, 1.0f) * length();
    // The search skips entry 0 so that i - 1 is always valid. With lengths 0, 3 and 7, a fraction
    // of 0.5 is 3.5 units along, which finds i = 2 and lies 0.5 / 4 = 0.125 of the way into that
    // span.
    const auto upper = std::lower_bound(_lengths.begin() + 1, _lengths.end(), at);
    if (upper == _lengths.end()) return _points.back();
    const size_t i = static_cast<size_t>(upper - _lengths.begin());
    const float span = _lengths[i] - _lengths[i - 1];
    return span <= 0 ? _points[i] : Vector3::Lerp(_points[i - 1], _points[i], (at - _lengths[i - 1]) / span);
}

Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
           float seconds, PathOptions options, std::function<void(float)> rotate, TweenManager* manager) {
    if (!getter || !setter) {
        Log::Error("[Tween] A path needs both a getter and a setter");
        return {};
    }
    if (WholeSegments(waypoints, options.type) == 0) {
        Log::Error("[Tween] A path of {} waypoints has no whole segment", waypoints.size());
        return {};
    }
    if (options.type == PathType::CubicBezier && waypoints.size() % 3 != 0)
        Log::Warning("[Tween] The last {} waypoints of a Bézier path make no whole segment", waypoints.size() % 3);
    // Both lambdas below share this state, so the path the getter lays is the one the setter
    // reads.
    auto state = std::make_shared<PathState>();
    state->waypoints = std::move(waypoints);
    state->options = options;
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->rotate = std::move(rotate);
    // The progress getter runs as the tween starts, which is when the path is laid from the target.
    return To<float>([state] {
                         state->Build();
                         return 0.0f;
                     },
                     [state](float fraction) { state->Apply(fraction); }, 1.0f, seconds, manager);
}

Tween DOPath(scene::Node* node, std::vector<Vector3> waypoints, float seconds, PathOptions options) {
    if (!node) {
        Log::Error("[Tween] DOPath needs a node");
        return {};
    }
    Tween tween = Path([node] { return node->position(); }, [node](Vector3 p) { node->setPosition(p); }, std::move(waypoints),
                       seconds, options, [node](float degrees) { node->setRotation(degrees); });
    // Path may have refused the waypoints, and an empty handle has no core to guard.
    if (!tween) return tween;
    tween.SetTarget(node);
    tween.core()->SetGuard(node);
    return tween;
}

} // namespace platform::tween
