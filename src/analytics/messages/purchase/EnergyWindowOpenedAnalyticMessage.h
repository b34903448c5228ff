/*
 * Captures the open source and the energy at the time the out-of-energy window is set up.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The out-of-energy window was set up: its open source and the energy then.
class EnergyWindowOpenedAnalyticMessage final
    : public AnalyticRecord<EnergyWindowOpenedAnalyticMessage, std::string, int32_t> {
public:
    static constexpr std::string_view kRecordName = "EnergyWindowOpenedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"source", "energy"};

    // The energy is copied as a plain number, so later changes to the player's energy do not reach
    // this record.
    EnergyWindowOpenedAnalyticMessage(std::string source, int32_t energy) : AnalyticRecord(std::move(source), energy) {}
    // Returned by reference, so copy it if it must outlive the message.
    const std::string& source() const { return Get<0>(); }
    int32_t energy() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
