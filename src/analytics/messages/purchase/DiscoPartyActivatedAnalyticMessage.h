/*
 * Keeps the board index of a started disco party as a one-value record.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A disco party run started: the index of its board.
class DiscoPartyActivatedAnalyticMessage final
    : public AnalyticRecord<DiscoPartyActivatedAnalyticMessage, int32_t> {
public:
    static constexpr std::string_view kRecordName = "DiscoPartyActivatedAnalyticMessage";
    // The name describes position 0, the same slot that configId() reads, so the two change
    // together.
    static constexpr std::array<std::string_view, 1> kFieldNames{"configId"};

    explicit DiscoPartyActivatedAnalyticMessage(int32_t configId) : AnalyticRecord(configId) {}
    int32_t configId() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
