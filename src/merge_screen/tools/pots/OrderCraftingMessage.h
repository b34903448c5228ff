#pragma once
#include "core/time/DateTime.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeScreen::Tools {

// A brewing started or ended; the local notices keep each brewing order's finish time.
struct OrderCraftingMessage {
    enum class EStatus : int32_t { Started = 0, Completed = 1 };
    EStatus status = EStatus::Started;
    int32_t orderId = -1;
    // Started: when the brewing's countdown ends; Completed: the zero date.
    Core::DateTime finishTime{};
    bool operator==(const OrderCraftingMessage&) const = default;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
