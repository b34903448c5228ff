/*
 * Checks where an order card belongs in the panel's list. PriorityOf turns a name and a customer
 * into a rank, IsAhead compares two entries by status group, then priority, then time of change,
 * and IndexFor uses that order to find a position among placed cards. Times are small whole
 * seconds, so the order is plain to read.
 */
#include "orders/panel/OrderListPlacement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using Orchardy::Scripts::Orders::EOrderStatus;
using Orchardy::Scripts::Orders::OrderListPlacement;
using Entry = OrderListPlacement::Entry;

// The long long factor makes the multiplication 64-bit, so a large number of seconds cannot
// overflow int.
Orchardy::Scripts::Core::DateTime At(int seconds) {
    return Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(1000LL * seconds);
}

TEST(OrderListPlacement, PriorityComesFromTheChoicePrefixThenTheQueen) {
    EXPECT_EQ(OrderListPlacement::PriorityOf("ruvara_choice_3", "fox"), 2);
    // Both rules apply here, and the prefix wins: the result is 2, not 1 and not a sum.
    EXPECT_EQ(OrderListPlacement::PriorityOf("ruvara_choice_3", "RuvaraQueen"), 2);
    EXPECT_EQ(OrderListPlacement::PriorityOf("ruvara_3", "RuvaraQueen"), 1);
    EXPECT_EQ(OrderListPlacement::PriorityOf("ruvara_choice", "fox"), 0) << "the prefix ends in an underscore";
    EXPECT_EQ(OrderListPlacement::PriorityOf("", "fox"), 0);
}

// Entries are written as status, time of change and priority; ahead says whether other stands
// before me.
struct AheadCase {
    const char* what;
    Entry other, me;
    bool ahead;
};

TEST(OrderListPlacement, StatusGroupThenPriorityThenTheLaterChangeDecideWhoIsAhead) {
    // The losing entry in a case is often given better values for the weaker rules. Completed at
    // second 0 with priority 0 still beats Open at second 9 with priority 2, which shows that
    // status is compared first.
    const AheadCase cases[] = {
        {"completed before open", {EOrderStatus::Completed, At(0), 0}, {EOrderStatus::Open, At(9), 2}, true},
        {"open before brewing", {EOrderStatus::Open, At(0), 0}, {EOrderStatus::InProgress, At(9), 2}, true},
        {"brewing after completed", {EOrderStatus::InProgress, At(9), 2}, {EOrderStatus::Completed, At(0), 0}, false},
        {"choice before queen", {EOrderStatus::Open, At(0), 2}, {EOrderStatus::Open, At(9), 1}, true},
        {"queen before the rest", {EOrderStatus::Open, At(0), 1}, {EOrderStatus::Open, At(9), 0}, true},
        {"later change first", {EOrderStatus::Open, At(5), 0}, {EOrderStatus::Open, At(4), 0}, true},
        {"earlier change after", {EOrderStatus::Open, At(4), 0}, {EOrderStatus::Open, At(5), 0}, false},
        {"equal entries: the placed card comes first", {EOrderStatus::Open, At(4), 0}, {EOrderStatus::Open, At(4), 0}, false},
    };
    for (const AheadCase& c : cases) EXPECT_EQ(OrderListPlacement::IsAhead(c.other, c.me), c.ahead) << c.what;
}

TEST(OrderListPlacement, ANewOpenOrderStandsAfterEveryCompletedOneAndBeforeOlderOpenOnes) {
    const std::vector<Entry> cards = {{EOrderStatus::Completed, At(1), 0},
                                      {EOrderStatus::Completed, At(2), 0},
                                      {EOrderStatus::Open, At(3), 0},
                                      {EOrderStatus::Open, At(4), 0},
                                      {EOrderStatus::InProgress, At(5), 0}};
    // The new card changed last among the Open ones, so only the two Completed cards precede it. A
    // Completed card from second 0 is the oldest of its group and also lands at 2, behind both.
    // The brewing one goes to the end, at 5.
    EXPECT_EQ(OrderListPlacement::IndexFor({EOrderStatus::Open, At(10), 0}, cards), 2);
    EXPECT_EQ(OrderListPlacement::IndexFor({EOrderStatus::Completed, At(0), 0}, cards), 2);
    EXPECT_EQ(OrderListPlacement::IndexFor({EOrderStatus::InProgress, At(0), 0}, cards), 5);
    EXPECT_EQ(OrderListPlacement::IndexFor({EOrderStatus::Open, At(0), 2}, cards), 2) << "a choice order leads its group";
}

} // namespace
