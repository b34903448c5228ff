#pragma once
#include "promotions/OutOfEnergyWindowData.h"

namespace Orchardy::Scripts::Promotions {

// Opens the out-of-energy window (through the window service, source "unknown").
class IOutOfEnergyWindowOpener {
public:
    virtual ~IOutOfEnergyWindowOpener() = default;
    virtual void OpenOutOfEnergyWindow(const OutOfEnergyWindowData& data) = 0;
};

} // namespace Orchardy::Scripts::Promotions
