#pragma once
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core {

// The arithmetic of a slot grid: equal slots filling a container's width in
// `columns` columns, rows going down from the top. A row that holds every
// slot is centred; fuller grids start each row at x = 0.
class SlotGridLayout {
public:
    // `ratio` is the slot template's width over its height; `columns` >= 1.
    SlotGridLayout(float width, float ratio, int columns, platform::Vector2 spacing, int itemsCount);

    platform::Vector2 slotSize() const { return {slotWidth_, slotHeight_}; }
    // Anchored position of slot `index` (top-left origin, y downwards negative).
    platform::Vector2 PositionOf(int index) const;
    // Height of the rows that `placed` slots fill; 0 for none.
    float ContentHeight(int placed) const;

private:
    int columns_;
    int itemsCount_;
    platform::Vector2 spacing_;
    float slotWidth_;
    float slotHeight_;
    float offsetX_;
};

} // namespace Orchardy::Scripts::Core
