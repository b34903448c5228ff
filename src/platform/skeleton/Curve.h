#pragma once

namespace platform::skeleton {

// How a key eases towards the next one. Bezier control points are in the
// unit square between the two keys (x = time fraction, y = value fraction),
// the way animation tools draw them.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Type::Stepped}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) { return {Type::Bezier, cx1, cy1, cx2, cy2}; }

    // Value fraction for a time fraction in 0..1.
    float Apply(float t) const;
};

} // namespace platform::skeleton
