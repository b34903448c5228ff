#pragma once

namespace testsupport {

// How a world drawable of another kind (a skeleton, a particle system) at
// sorting order 5 and depth 0 sorts against a sprite: by the keys first,
// then farther (larger z) first.
struct DrawableSortCase {
    const char* what;
    int spriteOrder;
    float spriteZ;
    bool spriteFirst;
};

inline constexpr DrawableSortCase kDrawableSortCases[] = {
    {"lower order first", 4, 0, true},
    {"higher order last", 6, 0, false},
    {"equal keys: the farther one first", 5, 1, true},
    {"equal keys: the nearer one last", 5, -1, false},
};

} // namespace testsupport
