#pragma once
#include "shop/segment/EMonetizationSegment.h"

namespace Orchardy::Scripts::Shop {

class ISegmentationService {
public:
    virtual ~ISegmentationService() = default;
    // Computed once per start from the purchase history; fixed for the run.
    virtual EMonetizationSegment currentSegment() const = 0;
};

} // namespace Orchardy::Scripts::Shop
