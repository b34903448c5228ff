/*
 * Signals the tap on the advert button with a record that has no values.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The out-of-energy window's advert button was tapped.
class EnergyAdButtonClickedAnalyticMessage final
    : public AnalyticRecord<EnergyAdButtonClickedAnalyticMessage> {
public:
    // The view refers to a string literal, which lives as long as the program, so it cannot
    // dangle.
    static constexpr std::string_view kRecordName = "EnergyAdButtonClickedAnalyticMessage";
    static constexpr std::array<std::string_view, 0> kFieldNames{};

    EnergyAdButtonClickedAnalyticMessage() : AnalyticRecord() {}
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
