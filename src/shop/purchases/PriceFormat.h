#pragma once
#include <string>

namespace Orchardy::Scripts::Shop {

// The price text of a store product on buy buttons: "USD 4.99", "JPY 100".
class PriceFormat {
public:
    // The store's own text (or "") when the amount is not positive or the code is blank.
    static std::string Iso(double amount, const std::string& isoCurrencyCode, const std::string& storeFallback);
};

} // namespace Orchardy::Scripts::Shop
