#pragma once
#include <string>

namespace Orchardy::Scripts::Shop {

// Where a real-money purchase was made, for its analytics: the selling card
// or feature, the window hosting it and that window's open source.
struct PurchaseAnalyticData {
    std::string placement;
    std::string windowName;
    std::string windowSource;
};

} // namespace Orchardy::Scripts::Shop
