/*
 * Finds a card's place by counting the cards ahead of it, without sorting the list. EntryOf
 * reduces an order to the three values that IsAhead compares in turn.
 */
#include "orders/panel/OrderListPlacement.h"

#include "events/ruvara/RuvaraOrderNames.h"
#include "orders/OrderData.h"

namespace Orchardy::Scripts::Orders {

int32_t OrderListPlacement::Rank(EOrderStatus status) {
    switch (status) {
    case EOrderStatus::Completed: return 0;
    case EOrderStatus::Open: return 1;
    case EOrderStatus::InProgress: return 2;
    }
    // A value outside the three named statuses ranks with Open.
    return 1;
}

int32_t OrderListPlacement::PriorityOf(const std::string& orderName, const std::string& clientId) {
    if (SpecialEvents::Ruvara::RuvaraChoiceOrderNames::IsChoice(orderName)) return 2;
    return clientId == kQueenClientId ? 1 : 0;
}

OrderListPlacement::Entry OrderListPlacement::EntryOf(const OrderData& order, EOrderStatus status) {
    return {status, order.statusUpdateTimestamp(), PriorityOf(order.name(), order.clientId())};
}

// Full ties give false both ways, so equal entries never push each other back.
bool OrderListPlacement::IsAhead(const Entry& other, const Entry& me) {
    const int32_t otherRank = Rank(other.status), myRank = Rank(me.status);
    if (otherRank != myRank) return otherRank < myRank;
    if (other.priority != me.priority) return other.priority > me.priority;
    return other.time > me.time;
}

// For an Open entry of priority 0 against one Completed, one Open of priority 1 and one
// InProgress, the sum is 1 + 1 + 0, so index 2.
int32_t OrderListPlacement::IndexFor(const Entry& me, const std::vector<Entry>& cards) {
    int32_t ahead = 0;
    for (const Entry& other : cards) ahead += IsAhead(other, me) ? 1 : 0;
    return ahead;
}

} // namespace Orchardy::Scripts::Orders
