#pragma once
#include "core/windows/WindowData.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::Orders {

// The chain of one item, opened from the item.
struct ItemCategoryDetailsWindowData : Core::WindowData {
    // Opened from an order's ingredient: a count's tap also points at the generators that make the item.
    static constexpr const char* ORDER_OPEN_SOURCE = "order";

    explicit ItemCategoryDetailsWindowData(std::string itemId) : itemId(std::move(itemId)) {}

    std::string itemId;
};

} // namespace Orchardy::Scripts::Orders
