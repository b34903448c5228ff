#pragma once
#include <string>

namespace platform::attribution {

// One purchase as the attribution platform takes it.
struct Transaction {
    std::string productId;
    std::string currencyCode;
    int quantity = 1;
    double unitPrice = 0;
    // Empty: the platform takes the id from the receipt.
    std::string transactionId;
    std::string receiptData;
    std::string signature;
};

// The attribution SDK: purchase reports under the app's API key. A report
// may throw (a bad key, an SDK fault); callers catch.
class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void ReportTransaction(const std::string& apiKey, const Transaction& transaction) = 0;
};

} // namespace platform::attribution
