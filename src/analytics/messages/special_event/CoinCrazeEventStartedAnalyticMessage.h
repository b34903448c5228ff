#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A coin craze reward started or extended the coin craze; the seconds it added and the seconds now left.
class CoinCrazeEventStartedAnalyticMessage final
    : public AnalyticRecord<CoinCrazeEventStartedAnalyticMessage, double, double> {
public:
    static constexpr std::string_view kRecordName = "CoinCrazeEventStartedAnalyticMessage";
    static constexpr std::array<std::string_view, 2> kFieldNames{"duration", "totalDuration"};

    CoinCrazeEventStartedAnalyticMessage(double duration, double totalDuration)
        : AnalyticRecord(duration, totalDuration) {}

    double duration() const { return Get<0>(); }
    double totalDuration() const { return Get<1>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
