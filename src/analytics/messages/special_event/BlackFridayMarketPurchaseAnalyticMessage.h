/*
 * Holds one market purchase as five positional values that the constructor hands to the
 * AnalyticRecord base and typed accessors read back.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A Black Friday market slot was bought; the slot counts from 1, the currency is "coins" or "gems".
class BlackFridayMarketPurchaseAnalyticMessage final
    : public AnalyticRecord<BlackFridayMarketPurchaseAnalyticMessage, int32_t, NullableString, NullableString,
                            int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "BlackFridayMarketPurchaseAnalyticMessage";
    // The order matches the template arguments: "price" is entry 3, the fourth argument is
    // int32_t, and price() reads Get<3>.
    static constexpr std::array<std::string_view, 5> kFieldNames{"slot", "rewardId", "currency", "price", "day"};

    // The numbers share a type, and so do the two strings, so a call with price and day swapped
    // compiles and records the wrong figures.
    BlackFridayMarketPurchaseAnalyticMessage(int32_t slot, NullableString rewardId, NullableString currency,
                                             int32_t price, int32_t day)
        : AnalyticRecord(slot, std::move(rewardId), std::move(currency), price, day) {}

    int32_t slot() const { return Get<0>(); }
    const NullableString& rewardId() const { return Get<1>(); }
    const NullableString& currency() const { return Get<2>(); }
    int32_t price() const { return Get<3>(); }
    int32_t day() const { return Get<4>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
