/*
 * Pairs the trigger of an interstitial that was not shown with the reason for it.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A triggered interstitial was not shown, and why.
class InterstitialSkippedAnalyticMessage final
    : public AnalyticRecord<InterstitialSkippedAnalyticMessage, std::string, std::string> {
public:
    static constexpr std::string_view kRecordName = "InterstitialSkippedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"trigger", "reason"};

    // Both values are strings, so only their order tells them apart: the trigger goes to position
    // 0 and the reason to position 1, matching kFieldNames.
    InterstitialSkippedAnalyticMessage(std::string trigger, std::string reason) : AnalyticRecord(std::move(trigger), std::move(reason)) {}
    const std::string& trigger() const { return Get<0>(); }
    const std::string& reason() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
