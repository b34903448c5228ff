#pragma once
#include "ui/toasts/Toast.h"
#include "ui/views/ViewKey.h"

#include <cstdint>

namespace Orchardy::Scripts::Core {

// The energy spend mode the player has just switched to, by its index.
class EnergyModeSwitchToast : public Toast {
public:
    explicit EnergyModeSwitchToast(int32_t mode) : mode_(mode) {}

    std::type_index viewKey() const override { return InnerViewKey<EnergyModeSwitchToast>(); }

    int32_t mode() const { return mode_; }

private:
    int32_t mode_;
};

} // namespace Orchardy::Scripts::Core
