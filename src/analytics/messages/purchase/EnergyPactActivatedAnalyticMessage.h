/*
 * Keeps the variant index of a started energy pact as a one-value record.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// An energy pact started: the variant index.
class EnergyPactActivatedAnalyticMessage final
    : public AnalyticRecord<EnergyPactActivatedAnalyticMessage, int32_t> {
public:
    static constexpr std::string_view kRecordName = "EnergyPactActivatedAnalyticMessage";
    // Spelled with an underscore, unlike configId in the disco party records, so a search for one
    // spelling misses the other.
    static constexpr std::array<std::string_view, 1> kFieldNames{"config_id"};

    explicit EnergyPactActivatedAnalyticMessage(int32_t config_id) : AnalyticRecord(config_id) {}
    int32_t config_id() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
