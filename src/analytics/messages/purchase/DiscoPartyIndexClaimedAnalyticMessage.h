/*
 * Ties a claimed slot to its disco party board by storing two integers by position.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A disco party spin claimed a slot.
class DiscoPartyIndexClaimedAnalyticMessage final
    : public AnalyticRecord<DiscoPartyIndexClaimedAnalyticMessage, int32_t, int32_t> {
public:
    static constexpr std::string_view kRecordName = "DiscoPartyIndexClaimedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"configId", "index"};

    // Board first, slot second: (3, 7) reads back as configId() 3 and index() 7, and the types
    // would not catch a swap.
    DiscoPartyIndexClaimedAnalyticMessage(int32_t configId, int32_t index) : AnalyticRecord(configId, index) {}
    int32_t configId() const { return Get<0>(); }
    int32_t index() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
