/*
 * Stores where a chain promotion reward came from, two flags and an index as one positional
 * record. Constructor arguments, template types, field names and Get positions all share one
 * order.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A chain promotion's offer card or mission paid its reward.
class ChainPromotionRewardReceivedAnalyticMessage final
    : public AnalyticRecord<ChainPromotionRewardReceivedAnalyticMessage, std::string, bool, bool, int32_t> {
public:
    static constexpr std::string_view kRecordName = "ChainPromotionRewardReceivedAnalyticMessage";
    static constexpr std::array<std::string_view, 4> kFieldNames{"source", "isFree", "isOffer", "index"};

    // The two flags sit side by side with the same type, so exchanging them compiles and quietly
    // changes the meaning.
    ChainPromotionRewardReceivedAnalyticMessage(std::string source, bool isFree, bool isOffer, int32_t index) : AnalyticRecord(std::move(source), isFree, isOffer, index) {}
    const std::string& source() const { return Get<0>(); }
    bool isFree() const { return Get<1>(); }
    bool isOffer() const { return Get<2>(); }
    int32_t index() const { return Get<3>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
