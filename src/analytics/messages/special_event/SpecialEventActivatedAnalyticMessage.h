#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {

// A timed event or promotion run started: the feature's calendar name, its config id and the seconds left.
class SpecialEventActivatedAnalyticMessage final
    : public AnalyticRecord<SpecialEventActivatedAnalyticMessage, NullableString, NullableString, double> {
public:
    static constexpr std::string_view kRecordName = "SpecialEventActivatedAnalyticMessage";
    static constexpr std::array<std::string_view, 3> kFieldNames{"name", "configId", "timeLeft"};

    SpecialEventActivatedAnalyticMessage(NullableString name, NullableString configId, double timeLeft)
        : AnalyticRecord(std::move(name), std::move(configId), timeLeft) {}

    const NullableString& name() const { return Get<0>(); }
    const NullableString& configId() const { return Get<1>(); }
    double timeLeft() const { return Get<2>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent
