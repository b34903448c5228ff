/*
 * Reports an interstitial that was on screen, identified by its trigger alone.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// An interstitial was on screen; its trigger is its placement.
class InterstitialShownAnalyticMessage final : public AnalyticRecord<InterstitialShownAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "InterstitialShownAnalyticMessage";
    // Called "trigger" here although it holds a placement, the value that the other advert records
    // name "placement".
    static constexpr std::array<std::string_view, 1> kFieldNames{"trigger"};

    explicit InterstitialShownAnalyticMessage(std::string trigger) : AnalyticRecord(std::move(trigger)) {}

    const std::string& trigger() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
