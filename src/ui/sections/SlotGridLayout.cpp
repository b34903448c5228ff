/*
 * Computes slot size, slot positions and content height for a grid. The constructor derives the
 * sizes once, and the other methods only read them.
 */
#include "ui/sections/SlotGridLayout.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core {

SlotGridLayout::SlotGridLayout(float width, float ratio, int columns, platform::Vector2 spacing, int itemsCount)
    : columns_(std::max(1, columns)), itemsCount_(std::max(0, itemsCount)), spacing_(spacing) {
    // The gaps come off first: width 320, 3 columns and spacing 10 give (320 - 20) / 3 = 100.
    slotWidth_ = (width - spacing_.x * static_cast<float>(columns_ - 1)) / static_cast<float>(columns_);
    slotHeight_ = ratio > 0 ? slotWidth_ / ratio : 0;
    const float rowWidth = slotWidth_ * static_cast<float>(itemsCount_) + spacing_.x * static_cast<float>(itemsCount_ - 1);
    offsetX_ = (width - rowWidth) * 0.5f;
}

platform::Vector2 SlotGridLayout::PositionOf(int index) const {
    const int column = index % columns_;
    const int row = index / columns_;
    float x = (slotWidth_ + spacing_.x) * static_cast<float>(column);
    // With those numbers, 2 slots take 210, so the row starts at 55.
    if (itemsCount_ <= columns_) x += offsetX_;
    const float y = -(slotHeight_ + spacing_.y) * static_cast<float>(row);
    return {x, y};
}

float SlotGridLayout::ContentHeight(int placed) const {
    if (placed <= 0) return 0;
    const float rows = std::ceil(static_cast<float>(placed) / static_cast<float>(columns_));
    // The last row has no gap below it, so one spacing comes off.
    return (slotHeight_ + spacing_.y) * rows - spacing_.y;
}

} // namespace Orchardy::Scripts::Core
