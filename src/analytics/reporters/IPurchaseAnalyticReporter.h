#pragma once

namespace Orchardy::Scripts::Analytics {

// Marks the reporter of purchases, currencies, adverts and shop offers.
class IPurchaseAnalyticReporter {
public:
    virtual ~IPurchaseAnalyticReporter() = default;
};

} // namespace Orchardy::Scripts::Analytics
