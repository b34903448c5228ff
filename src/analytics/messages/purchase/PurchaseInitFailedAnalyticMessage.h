#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The purchase store could not be started before the purchase service loaded.
class PurchaseInitFailedAnalyticMessage final : public AnalyticRecord<PurchaseInitFailedAnalyticMessage, std::string> {
public:
    static constexpr std::string_view kRecordName = "PurchaseInitFailedAnalyticMessage";
    static constexpr std::array<std::string_view, 1> kFieldNames{"reason"};

    explicit PurchaseInitFailedAnalyticMessage(std::string reason) : AnalyticRecord(std::move(reason)) {}

    const std::string& reason() const { return Get<0>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
