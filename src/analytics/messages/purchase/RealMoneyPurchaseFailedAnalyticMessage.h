#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// A purchase that did not end in a grant of the request (or was delivered
// outside one); the placement and window fields are empty outside a request.
class RealMoneyPurchaseFailedAnalyticMessage final
    : public AnalyticRecord<RealMoneyPurchaseFailedAnalyticMessage, std::string, std::string, std::string,
                            std::string, std::string> {
public:
    static constexpr std::string_view kRecordName = "RealMoneyPurchaseFailedAnalyticMessage";
    static constexpr std::array<std::string_view, 5> kFieldNames{"sku", "placement", "windowName", "windowSource",
                                                                 "reason"};

    RealMoneyPurchaseFailedAnalyticMessage(std::string sku, std::string placement, std::string windowName,
                                           std::string windowSource, std::string reason)
        : AnalyticRecord(std::move(sku), std::move(placement), std::move(windowName), std::move(windowSource),
                         std::move(reason)) {}

    const std::string& sku() const { return Get<0>(); }
    const std::string& placement() const { return Get<1>(); }
    const std::string& windowName() const { return Get<2>(); }
    const std::string& windowSource() const { return Get<3>(); }
    const std::string& reason() const { return Get<4>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
