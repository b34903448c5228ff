#pragma once
#include "core/time/DateTime.h"
#include "orders/EOrderStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Orders {

class OrderData;

// Where a card stands in the strip: Completed orders first, then Open, then
// InProgress; inside each group choice orders, then the queen's, then the
// rest; inside that the order whose status changed last comes first.
class OrderListPlacement {
public:
    struct Entry {
        EOrderStatus status = EOrderStatus::Open;
        Core::DateTime time{};
        int32_t priority = 0;
    };

    static constexpr const char* kQueenClientId = "RuvaraQueen";

    static int32_t Rank(EOrderStatus status);
    // 2 for a choice order, 1 for the queen's, else 0.
    static int32_t PriorityOf(const std::string& orderName, const std::string& clientId);
    static Entry EntryOf(const OrderData& order, EOrderStatus status);
    static bool IsAhead(const Entry& other, const Entry& me);
    // The number of `cards` ahead of `me`.
    static int32_t IndexFor(const Entry& me, const std::vector<Entry>& cards);
};

} // namespace Orchardy::Scripts::Orders
