#pragma once
#include <string>

namespace Orchardy::Scripts::MergeField {

// "energy_mode_switched": the name of the spend mode the player switched to.
struct EnergyModeSwitchedAnalyticMessage {
    std::string mode;
    bool operator==(const EnergyModeSwitchedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
