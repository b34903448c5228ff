/*
 * Records one stamp added to the card as a snapshot of the card at that moment, stored by position
 * in the AnalyticRecord base.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A purchase added a stamp to the Black Friday card; the stamps so far, the product and whether the card is full.
class BlackFridayStampReceivedAnalyticMessage final
    : public AnalyticRecord<BlackFridayStampReceivedAnalyticMessage, int32_t, int32_t, NullableString, bool,
                            int32_t> {
public:
    static constexpr std::string_view kRecordName = "BlackFridayStampReceivedAnalyticMessage";
    static constexpr std::array<std::string_view, 5> kFieldNames{"stampNumber", "cardSize", "sku", "isCompleted",
        "day"};

    // Whether the card is full is passed in, not worked out from stampNumber and cardSize, so the
    // caller has to keep the three in agreement. With stamp 5 of a card of 5, nothing here would
    // turn a false into true.
    BlackFridayStampReceivedAnalyticMessage(int32_t stampNumber, int32_t cardSize, NullableString sku,
                                            bool isCompleted, int32_t day)
        : AnalyticRecord(stampNumber, cardSize, std::move(sku), isCompleted, day) {}

    // Shares its type with cardSize, so only the index tells the two apart.
    int32_t stampNumber() const { return Get<0>(); }
    int32_t cardSize() const { return Get<1>(); }
    const NullableString& sku() const { return Get<2>(); }
    bool isCompleted() const { return Get<3>(); }
    int32_t day() const { return Get<4>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
