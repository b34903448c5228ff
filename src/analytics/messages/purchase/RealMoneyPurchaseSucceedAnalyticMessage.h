/*
 * Carries four strings about one delivered purchase from its constructor into the AnalyticRecord
 * base, where named accessors read them back by position.
 */
#pragma once
#include "analytics/messages/AnalyticRecord.h"

#include <array>
#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase {

// The store delivered the purchase a feature asked for: the bought store SKU
// and where the player bought it.
class RealMoneyPurchaseSucceedAnalyticMessage final
    : public AnalyticRecord<RealMoneyPurchaseSucceedAnalyticMessage, std::string, std::string, std::string,
                            std::string> {
public:
    static constexpr std::string_view kRecordName = "RealMoneyPurchaseSucceedAnalyticMessage";
    // Entry N names the value that Get<N> returns, so "windowName" at 2 belongs to Get<2>. The
    // four values share one type, so a reordered list would still compile and mislabel them.
    static constexpr std::array<std::string_view, 4> kFieldNames{"sku", "placement", "windowName", "windowSource"};

    // The strings come in by value and are moved on, so passing temporaries costs no copy.
    RealMoneyPurchaseSucceedAnalyticMessage(std::string sku, std::string placement, std::string windowName,
                                            std::string windowSource)
        : AnalyticRecord(std::move(sku), std::move(placement), std::move(windowName), std::move(windowSource)) {}

    const std::string& sku() const { return Get<0>(); }
    const std::string& placement() const { return Get<1>(); }
    const std::string& windowName() const { return Get<2>(); }
    const std::string& windowSource() const { return Get<3>(); }
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase
