#pragma once
#include <string>

namespace platform::store {
struct Product;
}

namespace Orchardy::Scripts::Shop {

// Sends a granted purchase to the attribution platform. Never throws.
class IPurchaseAttribution {
public:
    virtual ~IPurchaseAttribution() = default;
    virtual void Track(const platform::store::Product* product, const std::string& unifiedReceipt,
                       const std::string& transactionId) = 0;
};

} // namespace Orchardy::Scripts::Shop
