#pragma once
#include "core/utils/KeyframeCurve.h"

#include "platform/math/Vector.h"

#include <vector>

namespace Orchardy::Scripts::Core::Utils {

// Bends a text line along a curve of height over position. The curve's domain
// is sized by `_referenceCharactersCount` average characters, so a word bends
// the same whatever the length of the text around it.
class WarpText {
public:
    // One character's quad in the label's units: bottom-left, top-left,
    // top-right, bottom-right, and the y of its baseline.
    struct Character {
        bool visible = true;
        platform::Vector3 vertices[4];
        float baseline = 0;
    };

    // Rewrites the visible characters' vertices in place; a line with no
    // visible character, or with all of them at one x, is left flat.
    void Warp(std::vector<Character>& characters) const;

    KeyframeCurve _vertexCurve{{{0, 0, 0, 1}, {0.5f, 1, 0, 0}, {1, 0, 1, 0}}};
    float _yCurveScaling = 50;
    float _referenceCharactersCount = 20;
};

} // namespace Orchardy::Scripts::Core::Utils
