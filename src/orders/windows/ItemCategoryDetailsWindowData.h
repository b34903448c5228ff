#pragma once
#include "ui/windows/WindowData.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::Orders {

// The chain of one item, opened from the item.
struct ItemCategoryDetailsWindowData : Core::WindowData {
    explicit ItemCategoryDetailsWindowData(std::string itemId) : itemId(std::move(itemId)) {}

    std::string itemId;
};

} // namespace Orchardy::Scripts::Orders
