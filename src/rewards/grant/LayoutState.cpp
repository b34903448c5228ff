/*
 * Turns an item count and a row width into grid slots centred on the origin, handed out left to
 * right, top row first. The cursor moves on with each call, so one state serves one pass over the
 * items.
 */
#include "rewards/grant/LayoutState.h"

namespace Orchardy::Scripts::Rewards {

LayoutState::LayoutState(int32_t itemsCount, int32_t itemsPerRow)
    : itemsCount(itemsCount), itemsPerRow(itemsPerRow > 0 ? itemsPerRow : 1),
      rows((itemsCount + this->itemsPerRow - 1) / this->itemsPerRow), columns(this->itemsPerRow) {}

platform::Vector3 LayoutState::OccupyNextPosition() {
    const int32_t cx = currentX;
    const int32_t cy = currentY;
    if (++currentX == columns) {
        currentX = 0;
        ++currentY;
    }
    // With 5 items at 3 per row, row 1 has 5 - 3 = 2 left and is centred as a row of two, at x =
    // -100 and 100.
    const bool shortRow = itemsCount - columns * cy < itemsPerRow;
    const int32_t itemsInRow = shortRow ? itemsCount - itemsPerRow * cy : columns;
    const float half = _GAP / 2.0f;
    const float x = (itemsInRow % 2 == 0 ? half : 0.0f) + static_cast<float>(cx - itemsInRow / 2) * _GAP;
    const float y = -((rows % 2 == 0 ? half : 0.0f) + static_cast<float>(cy - rows / 2) * _GAP);
    return {x, y, 0.0f};
}

} // namespace Orchardy::Scripts::Rewards
