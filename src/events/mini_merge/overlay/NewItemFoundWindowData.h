#pragma once
#include "core/windows/WindowData.h"
#include "mini_merge/config/MiniMergeItemConfig.h"

#include <utility>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A board item the player has just seen for the first time. Kept below the
// window's views, as the board window's data is, for the presenters that open it.
struct NewItemFoundWindowData : Core::WindowData {
    NewItemFoundWindowData() = default;
    explicit NewItemFoundWindowData(Orchardy::Scripts::MiniMerge::MiniMergeItemConfig config) : itemConfig(std::move(config)) {}

    Orchardy::Scripts::MiniMerge::MiniMergeItemConfig itemConfig;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
