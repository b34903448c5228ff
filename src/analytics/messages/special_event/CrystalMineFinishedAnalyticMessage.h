/*
 * Sums up one finished run in seven positional values, two strings followed by five numbers, which
 * pass from the constructor to the AnalyticRecord base and out through the accessors.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A crystal mine run ended; its result, the missions its currency reached and where the currency came from.
class CrystalMineFinishedAnalyticMessage final
    : public AnalyticRecord<CrystalMineFinishedAnalyticMessage, NullableString, NullableString, int32_t, int32_t,
                            int32_t, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "CrystalMineFinishedAnalyticMessage";
    // The list runs over two lines, so mind the commas: without one, two neighbouring literals
    // join into a single name and the later names move down an index.
    static constexpr std::array<std::string_view, 7> kFieldNames{"configId", "result", "missionsCompleted",
        "currencyMerge", "currencyOrders", "currencyBubbles", "currencyPurchases"};

    // Five int32_t arguments follow one another, so the compiler can't catch a swapped pair; check
    // calls against the order missions, merge, orders, bubbles, purchases.
    CrystalMineFinishedAnalyticMessage(NullableString configId, NullableString result, int32_t missionsCompleted,
                                       int32_t currencyMerge, int32_t currencyOrders, int32_t currencyBubbles,
                                       int32_t currencyPurchases)
        : AnalyticRecord(std::move(configId), std::move(result), missionsCompleted, currencyMerge, currencyOrders,
                         currencyBubbles, currencyPurchases) {}

    const NullableString& configId() const { return Get<0>(); }
    const NullableString& result() const { return Get<1>(); }
    int32_t missionsCompleted() const { return Get<2>(); }
    // First of the four currency amounts, at indexes 3 to 6. They are kept apart, and no total is
    // stored.
    int32_t currencyMerge() const { return Get<3>(); }
    int32_t currencyOrders() const { return Get<4>(); }
    int32_t currencyBubbles() const { return Get<5>(); }
    int32_t currencyPurchases() const { return Get<6>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
