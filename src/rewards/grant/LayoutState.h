#pragma once
#include "platform/math/Vector.h"

#include <cstdint>

namespace Orchardy::Scripts::Rewards {

// The grid of slots in the middle of the grant-reward window that the
// flights start from: rows of itemsPerRow, the last row centred on its own.
struct LayoutState {
    static constexpr float _GAP = 200.0f;

    LayoutState() = default;
    LayoutState(int32_t itemsCount, int32_t itemsPerRow);

    // Local position (in the animation layer) of the next free slot; advances.
    platform::Vector3 OccupyNextPosition();

    int32_t itemsCount = 0;
    int32_t itemsPerRow = 1;
    int32_t rows = 0;
    int32_t columns = 1;
    int32_t currentX = 0;
    int32_t currentY = 0;
};

} // namespace Orchardy::Scripts::Rewards
